#include "console/terminal/terminal_terminfo.h"

#include "console/terminal/terminal_input.h"

#ifdef NOCTURNIA_HAVE_TINFO
#include <curses.h>
#include <term.h>

namespace {
char* name(const char* capability) {
  return const_cast<char*>(capability);
}
}  // namespace

terminal_terminfo terminal_terminfo_load(const char* term) {
  terminal_terminfo info;
  int error = 0;
  if (setupterm(name(term), -1, &error) != OK) return info;
  info.found = true;
  static constexpr struct {
    const char* capability;
    key_word key;
  } strings[] = {
      {"kcuu1", terminal_keys::up},          {"kcud1", terminal_keys::down},
      {"kcub1", terminal_keys::left},        {"kcuf1", terminal_keys::right},
      {"khome", terminal_keys::home},        {"kend", terminal_keys::end},
      {"kpp", terminal_keys::page_up},       {"knp", terminal_keys::page_down},
      {"kent", terminal_keys::enter},        {"kich1", terminal_keys::insert},
      {"kdch1", terminal_keys::del},         {"kf1", terminal_keys::function(1)},
      {"kf2", terminal_keys::function(2)},   {"kf3", terminal_keys::function(3)},
      {"kf4", terminal_keys::function(4)},   {"kf5", terminal_keys::function(5)},
      {"kf6", terminal_keys::function(6)},   {"kf7", terminal_keys::function(7)},
      {"kf8", terminal_keys::function(8)},   {"kf9", terminal_keys::function(9)},
      {"kf10", terminal_keys::function(10)},
  };
  for (const auto& s : strings) {
    const char* value = tigetstr(name(s.capability));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
    if (value[0] != '\x1b' || value[1] == '\0') continue;  // single bytes are read as characters
    info.keys.emplace_back(value, s.key);
  }
  info.colors = tigetnum(name("colors"));
  info.rgb = tigetflag(name("RGB")) > 0 || tigetflag(name("Tc")) > 0;
  del_curterm(cur_term);
  return info;
}
#else
terminal_terminfo terminal_terminfo_load(const char*) {
  return {};
}
#endif
