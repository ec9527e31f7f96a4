#include "tests/storm/generator.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "screen/cp866.hpp"
#include "tests/storm/rng.hpp"

namespace course::storm {

namespace {

constexpr int kEntryCapacity = 255;  // the line editor keeps no more

// How a style perturbs the route; all values are chances per step or per entry.
struct Temper {
  double noise;        // stray keys before a step
  double long_noise;   // a long run of typed characters (300+) before a step
  double wrong;        // an attempt is answered wrongly
  double overflow;     // an entry overflows single precision (error 6 ends the run)
  double break_key;    // the break key is pressed
  double escape;       // ESC at a continue prompt (ends the run)
  double back_escape;  // factor on the route's own chance of ESC at the back prompt
};

constexpr Temper kCareful = {0.2, 0.01, 0.06, 0.001, 0.001, 0.002, 1.0};
constexpr Temper kNoisy = {0.6, 0.05, 0.3, 0.006, 0.004, 0.008, 2.0};

bool is_named(std::string_view token) { return token.size() >= 3 && token.front() == '<' && token.back() == '>'; }

// <Byte:N> -> N, or -1.
int byte_number(std::string_view token) {
  if (token.size() < 8 || token.substr(0, 6) != "<Byte:") return -1;
  int n = 0;
  for (const char c : token.substr(6, token.size() - 7)) n = n * 10 + (c - '0');
  return n;
}

std::string byte_key(int n) { return "<Byte:" + std::to_string(n) + ">"; }

// The script token of one typed character (UTF-8).
std::string char_key(std::string_view utf8_char) {
  if (utf8_char == " ") return "<Space>";
  if (utf8_char == "#") return byte_key('#');  // '#' would start a comment
  return std::string(utf8_char);
}

class Builder {
 public:
  Builder(Rng& rng, std::size_t target) : rng_(rng), target_(target) {}

  bool full() const { return keys_.size() >= target_; }
  bool cut() const { return keys_.size() > target_; }
  std::vector<std::string> take() {
    if (keys_.size() > target_) keys_.resize(target_);
    return std::move(keys_);
  }

  // Adds one key and follows what it does to an entry, were one being edited.
  void key(std::string token) {
    const int b = byte_number(token);
    if (token == "<Enter>" || token == "<Esc>" || b == 13 || b == 27) {
      entry_ = 0;
    } else if (token == "<Backspace>" || token == "<Left>" || token == "<Scan:75>" || b == 8) {
      entry_ = std::max(0, entry_ - 1);
    } else if (token == "<Space>" || (b >= 32 && b <= 254) || !is_named(token)) {
      entry_ = std::min(kEntryCapacity, entry_ + 1);
    }
    keys_.push_back(std::move(token));
  }

  void type(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
      const std::size_t from = i;
      next_utf8(utf8, i);
      key(char_key(utf8.substr(from, i - from)));
    }
  }

  // Takes back what the entry holds; `may_escape` allows ESC, which only an entry forgives.
  void clear_entry(bool may_escape) {
    if (entry_ == 0) return;
    if (may_escape && rng_.chance(entry_ > 20 ? 0.6 : 0.25)) {
      key("<Esc>");
      return;
    }
    static constexpr std::array<std::string_view, 4> kErasers = {"<Backspace>", "<Backspace>", "<Left>", "<Byte:8>"};
    while (entry_ > 0) key(std::string(rng_.pick(kErasers)));
  }

  // A key that no prompt acts on: never ENTER, ESC or the break key.
  std::string calm_key() { return stray_key(false); }
  // Any key but the break key; ENTER and ESC among the control bytes.
  std::string wild_key() { return stray_key(true); }

  // 300 to 420 typed characters: past the editor's 255, wrapping over several rows.
  void long_entry(bool must_be_wrong) {
    const int n = rng_.between(300, 420);
    const int kind = rng_.between(0, 2);
    for (int i = 0; i < n; ++i) {
      if (kind == 0) {
        key(std::string(1, static_cast<char>('0' + rng_.below(10))));  // 19+ digits read as 0
      } else if (kind == 1 || must_be_wrong) {
        static constexpr std::string_view kLetters = "abcxyzQWERTYжщ/*";
        if (i == 0) {
          key("x");  // no number begins with it
        } else {
          key(stray_printable(kLetters));
        }
      } else {
        key(i < 5 ? std::string(1, "0.032"[i]) : calm_key());  // a number with a long tail
      }
    }
  }

  Rng& rng() { return rng_; }

 private:
  std::string stray_printable(std::string_view extra) {
    if (rng_.chance(0.5)) {
      auto i = static_cast<std::size_t>(rng_.below(extra.size()));
      // Step back to the start of a UTF-8 character.
      while (i > 0 && (static_cast<unsigned char>(extra[i]) & 0xC0) == 0x80) --i;
      std::size_t j = i;
      next_utf8(extra, j);
      return char_key(extra.substr(i, j - i));
    }
    return char_key(std::string(1, static_cast<char>(rng_.between(33, 126))));
  }

  std::string stray_key(bool wild) {
    static constexpr std::array<double, 17> kWeights = {
        20,   // digit
        6,    // point
        8,    // Backspace
        2,    // Left arrow (erases too)
        3,    // other arrows
        2,    // Home, End, PageUp, PageDown, Insert, Delete
        3,    // F1..F10
        1,    // any two-byte key
        3,    // control byte
        2,    // byte 255
        1,    // a high code-page-866 byte
        4,    // a Latin letter, mostly those of number forms
        1,    // a Cyrillic letter
        2,    // blank
        1,    // Tab
        2,    // punctuation
        0.5,  // byte 127 (the delta glyph)
    };
    static constexpr std::array<std::string_view, 3> kArrows = {"<Right>", "<Up>", "<Down>"};
    static constexpr std::array<std::string_view, 6> kEditKeys = {"<Home>",     "<End>",    "<PageUp>",
                                                                  "<PageDown>", "<Insert>", "<Delete>"};
    switch (rng_.weighted(kWeights)) {
      case 0: return std::string(1, static_cast<char>('0' + rng_.below(10)));
      case 1: return ".";
      case 2: return rng_.chance(0.8) ? "<Backspace>" : "<Byte:8>";
      case 3: return rng_.chance(0.8) ? "<Left>" : "<Scan:75>";
      case 4: return std::string(rng_.pick(kArrows));
      case 5: return std::string(rng_.pick(kEditKeys));
      case 6: return "<F" + std::to_string(rng_.between(1, 10)) + ">";
      case 7: return "<Scan:" + std::to_string(rng_.between(0, 255)) + ">";
      case 8: {
        int b = rng_.between(0, 31);
        while (!wild && (b == 13 || b == 27)) b = rng_.between(0, 31);
        return byte_key(b);
      }
      case 9: return "<Byte:255>";
      case 10: return byte_key(rng_.between(128, 254));
      case 11: return stray_printable("eEdDeE&HhOoBbQ");
      case 12: return stray_printable("абвгдежзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯё");
      case 13: return "<Space>";
      case 14: return "<Tab>";
      case 15: return stray_printable("+-,/<>#*()!?;:'\"=_~`|\\[]{}@$%^");
      default: return "<Byte:127>";
    }
  }

  Rng& rng_;
  std::size_t target_;
  std::vector<std::string> keys_;
  int entry_ = 0;  // characters the entry would hold if one were being edited
};

std::string_view pick_form(Rng& rng, const std::vector<std::string_view>& forms) {
  return forms[static_cast<std::size_t>(rng.below(forms.size()))];
}

// The key that dismisses a failure notice: any key at all.
std::string notice_key(Rng& rng) {
  static constexpr std::array<std::string_view, 9> kKeys = {"<Enter>",  "<Esc>", "7",          "<Left>", "<F1>",
                                                            "<Byte:0>", "x",     "<Byte:255>", "<Space>"};
  return std::string(rng.pick(kKeys));
}

// Follows the route as a student would, with the perturbations of `temper`. Stops where the
// program is known to end, and then says so.
bool guided(Builder& b, const Route& route, const Temper& t) {
  Rng& rng = b.rng();
  std::size_t s = 0;
  auto strays = [&] {
    if (rng.chance(t.long_noise)) b.long_entry(false);
    if (rng.chance(t.noise)) {
      for (int n = rng.between(1, 6); n > 0; --n) b.key(b.calm_key());
    }
    if (rng.chance(t.break_key)) b.key("<Break>");
  };
  while (!b.full()) {
    const Step& step = route.steps[s];
    switch (step.kind) {
      case StepKind::kContinue:
        strays();
        if (rng.chance(t.escape)) {
          b.key("<Esc>");
          return true;
        }
        b.key("<Enter>");
        ++s;
        break;
      case StepKind::kBack:
        strays();
        if (rng.chance(route.back_escape * t.back_escape)) {
          b.key("<Esc>");
          s = 0;
        } else {
          b.key("<Enter>");
          ++s;
        }
        break;
      case StepKind::kEndScreen:
        for (int n = rng.between(0, 15); n > 0; --n) b.key(rng.chance(0.3) ? "<Enter>" : b.calm_key());
        if (rng.chance(0.85)) {
          b.key("<Esc>");
          return true;
        }
        while (!b.full()) b.key(rng.chance(0.3) ? "<Enter>" : b.calm_key());
        return false;
      case StepKind::kAnswers: {
        int wrong_attempts = 0;
        for (;;) {
          // Unlimited questions get a few wrong tries at most, so that the run moves on.
          const bool wrong = (step.attempts > 0 || wrong_attempts < 4) && rng.chance(t.wrong);
          const auto wrong_entry = static_cast<std::size_t>(rng.below(step.entries.size()));
          for (std::size_t i = 0; i < step.entries.size(); ++i) {
            const Entry& e = step.entries[i];
            strays();
            b.clear_entry(true);
            if (rng.chance(t.overflow)) {
              b.type(pick_form(rng, overflowing_forms()));
              b.key("<Enter>");
              return true;
            }
            if (!wrong || i != wrong_entry) {
              b.type(pick_form(rng, e.right));
            } else if (rng.chance(t.long_noise * 2)) {
              b.long_entry(true);
            } else if (!e.wrong.empty() && rng.chance(0.5)) {
              b.type(pick_form(rng, e.wrong));
            } else {
              b.type(pick_form(rng, generic_wrong_forms()));
            }
            b.key("<Enter>");
          }
          if (!wrong) {
            ++s;
            break;
          }
          ++wrong_attempts;
          if (step.attempts > 0 && wrong_attempts >= step.attempts) {
            if (step.on_exhaust == OnExhaust::kFailureNotice) {
              b.key(notice_key(rng));
              s = 0;
            } else {
              ++s;
            }
            break;
          }
        }
        break;
      }
    }
  }
  return false;
}

// Keys by weight; the right answers come in route order, each after taking back what the
// entry might hold, so that some runs still get to the tasks.
void chaos(Builder& b, const Route& route) {
  Rng& rng = b.rng();
  std::vector<const Entry*> answers;
  for (const Step& step : route.steps) {
    for (const Entry& e : step.entries) answers.push_back(&e);
  }
  std::size_t next_answer = 0;
  static constexpr std::array<double, 11> kWeights = {
      18,    // ENTER
      18,    // digit
      5,     // point
      7,     // Backspace
      0.6,   // ESC
      10,    // a whole right answer
      14,    // any other key
      0.4,   // a long entry
      4,     // a number form (e, E, d, &H ...)
      0.15,  // an overflowing entry
      0.12,  // the break key
  };
  while (!b.full()) {
    switch (rng.weighted(kWeights)) {
      case 0: b.key("<Enter>"); break;
      case 1: b.key(std::string(1, static_cast<char>('0' + rng.below(10)))); break;
      case 2: b.key("."); break;
      case 3: b.key("<Backspace>"); break;
      case 4: b.key("<Esc>"); break;
      case 5:
        if (answers.empty()) {
          b.key("<Enter>");
          break;
        }
        b.clear_entry(false);
        b.type(pick_form(rng, answers[next_answer]->right));
        b.key("<Enter>");
        next_answer = (next_answer + 1) % answers.size();
        break;
      case 6: b.key(b.wild_key()); break;
      case 7: b.long_entry(false); break;
      case 8:
        if (!answers.empty() && rng.chance(0.3)) {
          const Entry& e = *answers[static_cast<std::size_t>(rng.below(answers.size()))];
          b.type(pick_form(rng, e.wrong.empty() ? e.right : e.wrong));
        } else {
          b.type(pick_form(rng, generic_wrong_forms()));
        }
        if (rng.chance(0.7)) b.key("<Enter>");
        break;
      case 9: b.type(pick_form(rng, overflowing_forms())); break;
      default: b.key("<Break>"); break;
    }
  }
}

}  // namespace

KeyScript make_script(const Route& route, std::uint64_t seed, int min_keys, int max_keys) {
  Rng rng(seed);
  Builder b(rng, static_cast<std::size_t>(rng.between(min_keys, max_keys)));
  static constexpr std::array<double, 3> kStyles = {0.4, 0.35, 0.25};
  KeyScript script;
  switch (rng.weighted(kStyles)) {
    case 0:
      script.style = "careful";
      script.must_end = guided(b, route, kCareful);
      break;
    case 1:
      script.style = "noisy";
      script.must_end = guided(b, route, kNoisy);
      break;
    default:
      script.style = "chaos";
      chaos(b, route);
      break;
  }
  script.must_end = script.must_end && !b.cut();
  script.keys = b.take();
  return script;
}

std::string script_text(const std::vector<std::string>& keys, std::vector<std::size_t>* ends) {
  std::string text;
  if (ends != nullptr) ends->clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    text += keys[i];
    text += (i + 1) % 16 == 0 ? '\n' : ' ';
    if (ends != nullptr) ends->push_back(text.size());
  }
  return text;
}

}  // namespace course::storm
