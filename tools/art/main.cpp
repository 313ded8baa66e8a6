// art_encode: a screen image's source (.art) into its .ANS, or an existing .ANS into a source.
#include <cstdio>
#include <string>

#include "art_encoder.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  const bool import = first == "--import";
  // An unknown option in first place gets the usage text instead of being opened as an input file.
  if (argc != (import ? 4 : 3) || (!import && first.rfind("--", 0) == 0)) {
    std::fprintf(stderr,
                 "usage: art_encode IN.art OUT.ans      encode a source into its .ANS\n"
                 "       art_encode --import IN.ans OUT.art   turn an .ANS into a source to rework\n");
    return 2;
  }
  const std::string in = argv[import ? 2 : 1];
  const std::string out = argv[import ? 3 : 2];
  try {
    const std::vector<uint8_t> input = file_read(in);
    if (import) {
      const std::string text = art_format(art_import(input, in));
      file_write(out, {text.begin(), text.end()});
    } else {
      // Parsing and encoding finish before file_write is called, so a fault in the source leaves
      // an existing output file as it was. The import branch works in the same order.
      file_write(out, art_encode(art_parse({input.begin(), input.end()}, in)));
    }
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "art_encode: %s\n", e.what());
    // Status 1 means the work failed, 2 a wrong command line.
    return 1;
  }
  return 0;
}
