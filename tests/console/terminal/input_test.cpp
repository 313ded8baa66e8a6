// The key and mouse decoder: real terminals' key strings, the variants beyond them, typed
// characters, the lone Esc, mouse reports and the terminal's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal/terminal_input.h"

namespace {
namespace k = key_words;

struct terminal_key_string {
  const char* term;
  const char* capability;
  const char* bytes;
};
constexpr terminal_key_string real_terminals[] = {
#include "terminal_keys.inc"
};

key_word key_of_capability(const std::string& capability) {
  // The modified forms (kUP, kUP3, kUP5 ...) are the same keys with Shift, Alt or Ctrl.
  static const std::pair<const char*, key_word> names[] = {
      {"kcuu1", k::up},    {"kUP", k::up},       {"kcud1", k::down},    {"kDN", k::down},
      {"kcub1", k::left},  {"kLFT", k::left},    {"kcuf1", k::right},   {"kRIT", k::right},
      {"khome", k::home},  {"kHOM", k::home},    {"kend", k::end},      {"kEND", k::end},
      {"kpp", k::page_up}, {"kPRV", k::page_up}, {"knp", k::page_down}, {"kNXT", k::page_down},
      {"kf1", k::f1},      {"kf10", k::f10},     {"kent", k::enter},
  };
  for (const auto& [name, key] : names)
    if (capability == name || (isupper(static_cast<unsigned char>(name[1])) &&
                               capability.substr(0, capability.size() - 1) == name &&
                               isdigit(static_cast<unsigned char>(capability.back()))))
      return key;
  return 0;
}

std::vector<terminal_event> decode(const std::string& bytes, terminal_decoder& decoder) {
  std::vector<terminal_event> events;
  terminal_decode(decoder, bytes.data(), bytes.size(), events);
  return events;
}

std::vector<terminal_event> decode(const std::string& bytes) {
  terminal_decoder decoder;
  return decode(bytes, decoder);
}

// The keys of a byte stream, fed whole or one byte at a time (as a slow link delivers it).
std::vector<key_word> keys_of(const std::string& bytes, bool bytewise = false) {
  terminal_decoder decoder;
  std::vector<terminal_event> events;
  if (bytewise) {
    for (char c : bytes) terminal_decode(decoder, &c, 1, events);
  } else {
    terminal_decode(decoder, bytes.data(), bytes.size(), events);
  }
  std::vector<key_word> keys;
  for (const auto& e : events)
    if (e.kind == terminal_event::kind_key) keys.push_back(e.key);
  return keys;
}
}  // namespace

TEST(TerminalInput, EveryRealTerminalsKeyStringGivesItsKey) {
  int checked = 0;
  for (const auto& entry : real_terminals) {
    const key_word want = key_of_capability(entry.capability);
    if (!want) continue;
    SCOPED_TRACE(std::string(entry.term) + " " + entry.capability);
    EXPECT_EQ(keys_of(entry.bytes), std::vector<key_word>{want});
    EXPECT_EQ(keys_of(entry.bytes, true), std::vector<key_word>{want});
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

TEST(TerminalInput, VariantsOfTheKeys) {
  const struct {
    const char* bytes;
    key_word key;
  } cases[] = {
      {"\x1b[H", k::home},        {"\x1bOH", k::home},         {"\x1b[1~", k::home},
      {"\x1b[7~", k::home},       {"\x1b[F", k::end},          {"\x1b[4~", k::end},
      {"\x1b[8~", k::end},        {"\x1bOF", k::end},          {"\x1bOP", k::f1},
      {"\x1b[11~", k::f1},        {"\x1b[[A", k::f1},          {"\x1b[1;2P", k::f1},
      {"\x1bO2P", k::f1},         {"\x1b[21~", k::f10},        {"\x1b[21;5~", k::f10},
      {"\x1b[34~", k::f10},       {"\x1b[[E", k::function(5)}, {"\x1b[23~", k::f11},
      {"\x1b[24~", k::f12},       {"\x1b[1;3A", k::up},        {"\x1b[1;5B", k::down},
      {"\x1bOa", k::up},          {"\x1b[d", k::left},         {"\x1bO5C", k::right},
      {"\x1b[5~", k::page_up},    {"\x1b[5;3~", k::page_up},   {"\x1b[6^", k::page_down},
      {"\x1b[6$", k::page_down},  {"\x1b[6@", k::page_down},   {"\x1bOM", k::enter},
      {"\x1b[Z", k::back_tab},    {"\x1b[2~", k::insert},      {"\x1b[3~", k::del},
      {"\x1b[27u", k::esc},       {"\x1b[13;2u", k::enter},    {"\x1b[27;5;99~", 0x2E03},
      {"\x1b[99:67;5u", 0x2E03},  {"\x1b[1;1:2A", k::up},      {"\x1b[99;5u", 0x2E03},
      {"\x1b[27;3;120~", 0x2D00}, {"\x1bOw", 0x0837},          {"\x1b[E", k::center},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(keys_of(c.bytes), std::vector<key_word>{c.key});
    EXPECT_EQ(keys_of(c.bytes, true), std::vector<key_word>{c.key});
  }
}

TEST(TerminalInput, TypedCharactersCarryTheirScanCodes) {
  const struct {
    std::string bytes;
    key_word key;
  } cases[] = {
      {"a", 0x1E61},
      {"A", 0x1E41},
      {"z", 0x2C7A},
      {"1", 0x0231},
      {"0", 0x0B30},
      {"!", 0x0221},
      {" ", 0x3920},
      {"\r", 0x1C0D},
      {"\n", 0x1C0A},
      {"\t", 0x0F09},
      {"\x7f", 0x0E08},
      {"\b", 0x0E08},
      {"\x03", 0x2E03},
      {"\x1c", 0x2B1C},
      {"\x1a", 0x2C1A},
      {"~", 0x297E},
      {"/", 0x352F},
      {"?", 0x353F},
      {"\xc3\xa9", 0x0082},
      {"\xe2\x96\x88", 0x00DB},
      {"\x1bx", 0x2D00},
      {"\x1b"
       "1",
       0x0200},
      {std::string(1, '\0'), 0x0300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(keys_of(c.bytes), std::vector<key_word>{c.key});
    EXPECT_EQ(keys_of(c.bytes, true), std::vector<key_word>{c.key});
  }
  // Characters with no code page 437 glyph and broken UTF-8 give nothing, and hurt nothing after them.
  EXPECT_EQ(keys_of("\xe4\xb8\x80q\xff\x80q"), (std::vector<key_word>{0x1071, 0x1071}));
}

TEST(TerminalInput, LoneEscWaitsForTheTimeThenIsAKey) {
  terminal_decoder decoder;
  EXPECT_TRUE(decode("\x1b", decoder).empty());
  EXPECT_TRUE(terminal_decode_waiting(decoder));
  std::vector<terminal_event> events;
  terminal_decode_flush(decoder, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, k::esc);
  EXPECT_FALSE(terminal_decode_waiting(decoder));

  // The rest of a sequence that comes in time completes it.
  EXPECT_TRUE(decode("\x1b[1;", decoder).empty());
  auto rest = decode("5A", decoder);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].key, k::up);

  // A cut-off sequence that never completes is what was typed: Esc, then the characters.
  EXPECT_TRUE(decode("\x1b[", decoder).empty());
  events.clear();
  terminal_decode_flush(decoder, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, k::esc);
  EXPECT_EQ(events[1].key, 0x1A5B);
}

TEST(TerminalInput, EscPressedTwiceIsTwoKeys) {
  terminal_decoder decoder;
  EXPECT_TRUE(decode("\x1b\x1b", decoder).empty());  // could still be Alt with a cursor key
  std::vector<terminal_event> events;
  terminal_decode_flush(decoder, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, k::esc);
  EXPECT_EQ(events[1].key, k::esc);
  EXPECT_EQ(keys_of("\x1b\x1bq"), (std::vector<key_word>{k::esc, 0x1000}));  // Esc, then Alt-q
  // Esc before a whole sequence is Alt with that key, as iTerm2 and rxvt send it.
  EXPECT_EQ(keys_of("\x1b\x1b[B"), std::vector<key_word>{k::down});
  // Before a mouse report or an answer, the Esc was a key typed just before it came.
  for (const char* after : {"\x1b[<35;3;4M", "\x1b[0n", "\x1b[200~"}) {
    auto got = decode(std::string("\x1b") + after);
    ASSERT_FALSE(got.empty()) << after;
    EXPECT_EQ(got[0].kind, terminal_event::kind_key) << after;
    EXPECT_EQ(got[0].key, k::esc) << after;
  }
}

TEST(TerminalInput, MouseReports) {
  auto events = decode("\x1b[<0;10;5M\x1b[<32;11;6M\x1b[<0;11;6m\x1b[<35;12;7M\x1b[<2;1;1M\x1b[<65;3;3M");
  ASSERT_EQ(events.size(), 6u);
  for (const auto& e : events) EXPECT_EQ(e.kind, terminal_event::kind_mouse);
  EXPECT_TRUE(events[0].press);
  EXPECT_EQ(events[0].button, 0);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, 5);
  EXPECT_TRUE(events[1].motion);
  EXPECT_FALSE(events[1].press);
  EXPECT_EQ(events[1].button, 0);
  EXPECT_FALSE(events[2].press);  // release
  EXPECT_FALSE(events[2].motion);
  EXPECT_EQ(events[3].button, 3);  // motion with no button
  EXPECT_TRUE(events[3].motion);
  EXPECT_EQ(events[4].button, 2);
  EXPECT_TRUE(events[4].press);
  EXPECT_EQ(events[5].button, 65);  // wheel down
  // Pixel coordinates are large numbers in the same form.
  auto pixels = decode("\x1b[<35;1234;567M");
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0].x, 1234);
  EXPECT_EQ(pixels[0].y, 567);

  // The classic encoding (bytes offset by 32) and the rxvt one.
  auto classic = decode(std::string("\x1b[M") + char(32 + 0) + char(32 + 40) + char(32 + 12) + "\x1b[M" +
                        char(32 + 3) + char(33) + char(33));
  ASSERT_EQ(classic.size(), 2u);
  EXPECT_TRUE(classic[0].press);
  EXPECT_EQ(classic[0].x, 40);
  EXPECT_EQ(classic[0].y, 12);
  EXPECT_EQ(classic[1].button, 3);
  EXPECT_FALSE(classic[1].press);
  auto rxvt = decode("\x1b[32;7;8M");
  ASSERT_EQ(rxvt.size(), 1u);
  EXPECT_TRUE(rxvt[0].press);
  EXPECT_EQ(rxvt[0].x, 7);

  // A report split across reads is one report.
  terminal_decoder decoder;
  EXPECT_TRUE(decode("\x1b[<0;1", decoder).empty());
  EXPECT_EQ(decode("0;5M", decoder).size(), 1u);
}

TEST(TerminalInput, AnswersToQueriesAreReportsNotKeys) {
  auto events = decode("\x1b[?2026;2$y\x1b[6;20;10t\x1b[0n\x1b[?62;22c\x1b[>1;2c");
  ASSERT_EQ(events.size(), 5u);
  for (const auto& e : events) EXPECT_EQ(e.kind, terminal_event::kind_report);
  EXPECT_EQ(events[0].prefix, '?');
  EXPECT_EQ(events[0].final, 'y');
  EXPECT_EQ(events[0].params[0], 2026);
  EXPECT_EQ(events[0].params[1], 2);
  EXPECT_EQ(events[1].final, 't');
  EXPECT_EQ(events[1].param_count, 3);
  EXPECT_EQ(events[1].params[1], 20);
  EXPECT_EQ(events[2].final, 'n');
}

TEST(TerminalInput, UnknownAndBrokenSequencesAreSwallowed) {
  EXPECT_EQ(keys_of("\x1b[200~q\x1b[201~"), std::vector<key_word>{0x1071});  // a paste's marks
  EXPECT_EQ(keys_of("\x1b[I\x1b[Oq"), std::vector<key_word>{0x1071});        // focus reports
  EXPECT_EQ(keys_of("\x1b[12\x03"), std::vector<key_word>{0x2E03});          // broken by a control
  // A sequence that never ends is dropped once it is longer than any real one.
  terminal_decoder decoder;
  decode("\x1b[" + std::string(300, '1'), decoder);
  EXPECT_FALSE(terminal_decode_waiting(decoder));
  auto after = decode("q", decoder);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].key, 0x1071);
}

TEST(TerminalInput, TheTerminalsOwnStringsComeFirst) {
  terminal_decoder decoder;
  decoder.extra_keys = {{"\x1bh", k::home}, {"\x1b[[Z", k::f10}};
  auto events = decode("\x1bh", decoder);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, k::home);  // not Alt-h
  EXPECT_TRUE(decode("\x1b[[", decoder).empty());
  events = decode("Z", decoder);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, k::f10);
}
