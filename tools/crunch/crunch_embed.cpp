// crunch_embed: gathers crunched images into one C++ source: the screen_data block in the order
// given and one screen_image constant for each, with the rows the image spans.
#include <cstdio>
#include <string>
#include <vector>

#include "ans_reader.h"

// Collects the byte list and the image constants in two strings during one pass over the
// arguments, and writes them out only when every image was read. Returns 2 for wrong usage and 1
// for a fault.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: crunch_embed OUTPUT.cpp NAME=CRUNCHED_FILE@ROWS...\n");
    return 2;
  }
  try {
    std::string data;
    std::string images;
    size_t offset = 0;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      const size_t equals = arg.find('=');
      // The first = and the last @ split the argument, so the path between them may contain either
      // sign.
      const size_t at = arg.rfind('@');
      if (equals == std::string::npos || at == std::string::npos || at < equals)
        throw crunch_error(arg + ": not NAME=FILE@ROWS");
      const std::string rows = arg.substr(at + 1);
      // The length and digit tests come first, so std::stoi never meets an empty, overlong or
      // non-numeric text.
      if (rows.empty() || rows.size() > 3 || rows.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(rows) < 25 || std::stoi(rows) > 100)
        throw crunch_error(arg + ": the rows are not 25 to 100");
      const std::vector<uint8_t> bytes = file_read(arg.substr(equals + 1, at - equals - 1));
      if (bytes.empty() || bytes.size() > 65535)
        throw crunch_error(arg + ": not a length of 1 to 65,535 bytes");
      data += "    // " + arg.substr(0, equals) + ", " + std::to_string(bytes.size()) + " bytes\n";
      for (size_t k = 0; k < bytes.size(); ++k) {
        data += (k % 20 == 0 ? "    " : " ") + std::to_string(bytes[k]) + ",";
        // A last line of exactly 20 numbers meets both conditions but still gets one line end.
        if (k % 20 == 19 || k + 1 == bytes.size()) data += "\n";
      }
      images += "const screen_image " + arg.substr(0, equals) + " = {screen_data + " +
                std::to_string(offset) + ", " + std::to_string(bytes.size()) + ", " + rows + "};\n";
      // Images of 1,200 and 900 bytes start at 0 and 1,200, and the array gets 2,100 elements.
      offset += bytes.size();
    }
    const std::string text =
        "// Made by crunch_embed from content/art at build time.\n#include \"screens/catalogue.h\"\n\n"
        "const uint8_t screen_data[" +
        std::to_string(offset) + "] = {\n" + data + "};\n\n" + images;
    file_write(argv[1], std::vector<uint8_t>(text.begin(), text.end()));
    return 0;
  } catch (const crunch_error& e) {
    std::fprintf(stderr, "crunch_embed: %s\n", e.what());
    // Takes away any output of an earlier run, so a failed build step leaves no stale source
    // behind.
    std::remove(argv[1]);
    return 1;
  }
}
