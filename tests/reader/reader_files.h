// Test support for the article reader: data files with known bytes, built in a directory of the
// test's own, and the viewer opened on them.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/backend_headless.h"
#include "reader/data_file.h"
#include "reader/names.h"

inline constexpr uint8_t test_shift = 100;  // keeps printable text clear of 0, 10, 13 and 26

// The stored form of article lines: every text byte shifted, each line with its line end.
inline std::string stored_lines(const std::vector<std::string>& lines, const char* line_end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) {
    for (char c : line) out += static_cast<char>(static_cast<uint8_t>(c) + test_shift);
    out += line_end;
  }
  return out;
}

// What the text-mode read delivers of stored bytes: CR before LF dropped, nothing from Ctrl-Z on.
inline std::string delivered_bytes(const std::string& stored) {
  std::string out;
  for (size_t i = 0; i < stored.size() && stored[i] != '\x1A'; ++i)
    if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')) out += stored[i];
  return out;
}

inline uint16_t check_hash(const std::string& delivered, const data_file_constants& k) {
  uint16_t h = k.hash_seed;
  for (char c : delivered)
    h = static_cast<uint16_t>((uint32_t{h} ^ static_cast<uint8_t>(c)) * k.hash_multiplier + k.hash_addend);
  return h;
}

inline void write_file(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string read_file(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keys pressed one after the other; the pause keeps each from being dropped as typed ahead.
inline void press(std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    headless_keys({k});
    headless_wait(1);
  }
}

// Constants of the tests' own data files: the expected hash is that of the bytes given.
inline data_file_constants constants_for(const std::string& stored) {
  data_file_constants k{test_shift, 0x1234, 0x6F1D, 0x3C5B, 0};
  k.hash_expected = check_hash(delivered_bytes(stored), k);
  return k;
}

// Writes data.txt and makes it the valid one.
inline void install_data_file(const std::string& stored) {
  write_file("data.txt", stored);
  data.constants = constants_for(stored);
}

// Every test that touches files runs in a fresh directory of its own.
class reader_files : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    char name[] = "/tmp/nocturnia-reader-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    data_file_close();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // Loads the lines from a data file holding just them and opens the viewer on them as item 1,
  // which waits for input once the script is used up.
  void open_viewer(const std::vector<std::string>& lines) {
    install_data_file(stored_lines(lines));
    data_file_open();
    article_position = 0;
    article_request_count = static_cast<int16_t>(lines.size());
    article_titles[1] = "The Title of the Test";
    article_authors[1] = "Test Author";
    EXPECT_THROW(article_load(1), headless_script_end);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

// Numbered lines of varied length, none longer than 70 characters.
inline std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "Line " + std::to_string(i) + ":";
    for (int k = 0; k < i % 9; ++k) line += " words";
    lines.push_back(line);
  }
  return lines;
}
