// issue_pack <article directory> <data file> <constants source>: lays out the issue's articles.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/issue_pack/issue_pack.h"

namespace {

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: issue_pack <article directory> <data file> <constants source>\n");
    return 2;
  }
  // A failed run leaves no outputs behind, so the next build runs the tool again and fails again.
  std::error_code ignored;
  std::filesystem::remove(argv[2], ignored);
  std::filesystem::remove(argv[3], ignored);
  try {
    const pack_result result = pack_issue(argv[1]);
    for (const std::string& warning : result.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    if (!write_file(argv[2], result.data_file) ||
        !write_file(argv[3], pack_constants_source(result.constants))) {
      std::fprintf(stderr, "issue_pack: cannot write %s or %s\n", argv[2], argv[3]);
      std::filesystem::remove(argv[2], ignored);
      std::filesystem::remove(argv[3], ignored);
      return 1;
    }
    std::printf("issue_pack: %zu bytes of articles, shift %u, hash %04X\n", result.data_file.size(),
                result.constants.line_scramble_shift, result.constants.hash_expected);
  } catch (const pack_error& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
  return 0;
}
