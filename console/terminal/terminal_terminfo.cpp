/*
 * Looks up one terminal's entry through the curses library and copies out its key strings and
 * colour abilities; built without that library, it gives the same empty result as a failed lookup.
 */
#include "console/terminal/terminal_terminfo.h"

#include "console/terminal/terminal_input.h"

#ifdef NOCTURNIA_HAVE_TINFO
#include <curses.h>
#include <term.h>

namespace {
// Some curses headers take capability names as plain char*, though the lookups only read them.
char* name(const char* capability) {
  return const_cast<char*>(capability);
}
}  // namespace

terminal_terminfo terminal_terminfo_load(const char* term) {
  terminal_terminfo info;
  int error = 0;
  // With an error pointer given, setupterm returns on failure; with a null one it would print a
  // message and exit the program.
  if (setupterm(name(term), -1, &error) != OK) return info;
  info.found = true;
  static constexpr struct {
    const char* capability;
    key_word key;
  } strings[] = {
      {"kcuu1", key_words::up},        {"kcud1", key_words::down},      {"kcub1", key_words::left},
      {"kcuf1", key_words::right},     {"khome", key_words::home},      {"kend", key_words::end},
      {"kpp", key_words::page_up},     {"knp", key_words::page_down},   {"kent", key_words::enter},
      {"kich1", key_words::insert},    {"kdch1", key_words::del},       {"kf1", key_words::function(1)},
      {"kf2", key_words::function(2)}, {"kf3", key_words::function(3)}, {"kf4", key_words::function(4)},
      {"kf5", key_words::function(5)}, {"kf6", key_words::function(6)}, {"kf7", key_words::function(7)},
      {"kf8", key_words::function(8)}, {"kf9", key_words::function(9)}, {"kf10", key_words::function(10)},
  };
  for (const auto& s : strings) {
    const char* value = tigetstr(name(s.capability));
    // Null means the entry lacks the string, -1 that the name is no string capability.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
    if (value[0] != '\x1b' || value[1] == '\0') continue;  // single bytes are read as characters
    info.keys.emplace_back(value, s.key);
  }
  info.colors = tigetnum(name("colors"));
  // tigetflag gives -1 for a name that is no boolean, hence the test above zero.
  info.rgb = tigetflag(name("RGB")) > 0 || tigetflag(name("Tc")) > 0;
  // Comes last: the lookups read this entry, and the key strings are already copied.
  del_curterm(cur_term);
  return info;
}
#else
terminal_terminfo terminal_terminfo_load(const char*) {
  return {};
}
#endif
