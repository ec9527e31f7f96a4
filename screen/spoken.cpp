#include "screen/spoken.hpp"

#include <array>
#include <cstring>
#include <string_view>

#include "screen/cp866.hpp"
#include "screen/spoken_forms.hpp"

namespace course {

// Inside course::spoken, which the page's build names as code that never waits for a key.
namespace spoken {
namespace {

// One line, decoded: a figure's description, the longest, is under 500 characters.
constexpr std::size_t kMaxCodes = 1024;
constexpr std::size_t kMaxTokens = 512;
constexpr std::size_t kMaxSaid = 4096;  // bytes of one spoken line
constexpr std::size_t kMaxDepth = 16;   // nested brackets

// Pieces of a view, clamped to it: the standard substr may throw, which the page's build
// pays for in size and speed.
template <class View>
View piece(View v, std::size_t begin, std::size_t count = View::npos) noexcept {
  if (begin > v.size()) begin = v.size();
  if (count > v.size() - begin) count = v.size() - begin;
  return View(v.data() + begin, count);
}

bool is_latin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_cyrillic(char32_t c) { return (c >= 0x0410 && c <= 0x044F) || c == U'Ё' || c == U'ё'; }
bool is_letter(char32_t c) { return is_latin(c) || is_cyrillic(c); }
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_upper(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0x0410 && c <= 0x042F) || c == U'Ё'; }
char32_t lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  if (c == U'Ё') return U'ё';
  return c;
}

// The Latin letter a Cyrillic look-alike of the formulas stands for, lower case; 0 for none.
char32_t latin_twin(char32_t c) {
  switch (lower(c)) {
    case U'р': return U'p';
    case U'с': return U'c';
    case U'т': return U't';
    case U'к': return U'k';
    default: return is_latin(c) ? lower(c) : 0;
  }
}

struct Codes {
  std::array<char32_t, kMaxCodes> c;
  std::size_t n = 0;
  char32_t at(std::size_t i) const { return i < n ? c[i] : 0; }
  bool starts(std::size_t i, std::u32string_view s) const {
    if (i + s.size() > n) return false;
    for (std::size_t k = 0; k < s.size(); ++k) {
      if (c[i + k] != s[k]) return false;
    }
    return true;
  }
  std::u32string_view view(std::size_t b, std::size_t e) const { return {c.data() + b, e - b}; }
};

void decode(std::string_view text, Codes& out) {
  out.n = 0;
  for (std::size_t i = 0; i < text.size() && out.n < kMaxCodes;) out.c[out.n++] = next_utf8(text, i);
}

struct Token {
  enum Kind { kNumber, kName, kSymbol, kTableWord, kUnit, kArrow, kSign, kOther };
  Kind kind;
  std::size_t begin, end;  // in the line's codes
  bool space_before;
  const Form* word = nullptr;  // kTableWord
  // kUnit: the atoms (numerator, then the one or two of the denominator).
  std::array<const Unit*, 3> atoms{};
  int atom_count = 0;
};

struct Tokens {
  std::array<Token, kMaxTokens> t;
  std::size_t n = 0;
  void add(const Token& token) {
    if (n < kMaxTokens) t[n++] = token;
  }
};

// A boundary of a word: no letter or digit on the other side.
bool free_before(const Codes& s, std::size_t i) { return i == 0 || !(is_letter(s.c[i - 1]) || is_digit(s.c[i - 1])); }
bool free_after(const Codes& s, std::size_t i) { return i >= s.n || !(is_letter(s.c[i]) || is_digit(s.c[i])); }

const Unit* unit_at(const Codes& s, std::size_t i, bool any) {
  auto fits = [&](const Unit& u) {
    return (any || !u.needs_number) && s.starts(i, u.shown) && free_after(s, i + u.shown.size());
  };
  for (const Unit& u : kUnits) {
    if (fits(u)) return &u;
  }
  if (any && fits(kLatinAtmosphere)) return &kLatinAtmosphere;
  return nullptr;
}

// A unit or a quotient of units starting at s[i]: Дж, кг/моль, Дж/(кг·K). `any` also lets in
// the letters that are units only after a number. Returns the end, or i when there is none.
std::size_t read_unit(const Codes& s, std::size_t i, bool any, Token& token) {
  if (!free_before(s, i) && !is_digit(s.at(i - 1))) return i;
  const Unit* first = unit_at(s, i, any);
  if (first == nullptr) return i;
  token.atoms = {first, nullptr, nullptr};
  token.atom_count = 1;
  std::size_t end = i + first->shown.size();
  if (s.at(end) != U'/') return end;
  if (const Unit* below = unit_at(s, end + 1, true)) {
    token.atoms[1] = below;
    token.atom_count = 2;
    return end + 1 + below->shown.size();
  }
  if (s.at(end + 1) != U'(') return end;
  const Unit* a = unit_at(s, end + 2, true);
  if (a == nullptr || s.at(end + 2 + a->shown.size()) != U'·') return end;
  const std::size_t b_at = end + 3 + a->shown.size();
  const Unit* b = unit_at(s, b_at, true);
  if (b == nullptr || s.at(b_at + b->shown.size()) != U')') return end;
  token.atoms = {first, a, b};
  token.atom_count = 3;
  return b_at + b->shown.size() + 1;
}

// 12, 8.314, .5, 293. (an entry being typed), 1.5E+010, 1e39.
std::size_t read_number(const Codes& s, std::size_t i) {
  while (is_digit(s.at(i))) ++i;
  if (s.at(i) == U'.' && (is_digit(s.at(i + 1)) || i + 1 >= s.n)) {
    ++i;
    while (is_digit(s.at(i))) ++i;
  }
  if (s.at(i) == U'E' || s.at(i) == U'e') {
    std::size_t k = i + 1;
    if (s.at(k) == U'+' || s.at(k) == U'-') ++k;
    if (is_digit(s.at(k))) {
      while (is_digit(s.at(k))) ++k;
      i = k;
    }
  }
  return i;
}

void tokenize(const Codes& s, Tokens& out) {
  out.n = 0;
  bool space = false;
  std::size_t i = 0;
  while (i < s.n) {
    const char32_t c = s.c[i];
    if (c == U' ') {
      space = true;
      ++i;
      continue;
    }
    Token token{Token::kOther, i, i + 1, space};
    space = false;
    const Form* word = nullptr;
    if (free_before(s, i)) {
      for (const Form& w : kWords) {
        if (s.starts(i, w.shown) && free_after(s, i + w.shown.size())) word = &w;
      }
    }
    const bool after_number = out.n > 0 && out.t[out.n - 1].kind == Token::kNumber;
    const bool after_comma = i > 1 && s.c[i - 1] == U' ' && s.c[i - 2] == U',';
    std::size_t unit_end = i;
    if (word == nullptr && (is_letter(c) || c == U'°')) unit_end = read_unit(s, i, after_number || after_comma, token);
    // A letter that is a unit only after a number or a comma must end its phrase there.
    if (unit_end > i && !after_number && token.atoms[0]->needs_number) {
      const char32_t next = s.at(unit_end);
      if (!(next == 0 || next == U'.' || next == U',' || next == U';')) unit_end = i;
    }
    if (word != nullptr) {
      token.kind = Token::kTableWord;
      token.word = word;
      token.end = i + word->shown.size();
    } else if (unit_end > i) {
      token.kind = Token::kUnit;
      token.end = unit_end;
    } else if (is_digit(c) || (c == U'.' && is_digit(s.at(i + 1)) && free_before(s, i))) {
      token.kind = Token::kNumber;
      token.end = read_number(s, i);
    } else if (is_letter(c)) {
      // A symbol is letters and then the digits of its index (t1, mмCv, P2); a word is letters.
      std::size_t e = i;
      while (is_letter(s.at(e))) ++e;
      while (is_digit(s.at(e))) ++e;
      if (s.at(e) == U'`') ++e;
      token.kind = Token::kName;
      token.end = e;
    } else if (c == U'-' || c == U'<' || c == U'>') {
      // An arrow drawn with dashes and a head: "- ->", "<--", "<->".
      std::size_t e = i;
      bool head = false;
      for (std::size_t k = i; k < s.n; ++k) {
        const char32_t a = s.c[k];
        if (a == U'<' || a == U'>') head = true;
        if (a == U'-' || a == U'<' || a == U'>') e = k + 1;
        else if (a != U' ' || !(s.at(k + 1) == U'-' || s.at(k + 1) == U'<' || s.at(k + 1) == U'>')) break;
      }
      if (head) {
        token.kind = Token::kArrow;
        token.end = e;
      } else {
        token.kind = Token::kSign;
      }
    } else if (std::u32string_view(U"=+·/()^°@Δ").find(c) != std::u32string_view::npos || is_drawing(c)) {
      token.kind = Token::kSign;
    }
    out.add(token);
    i = token.end;
  }
}

// Whether a name is a symbol of the formulas (said letter by letter) or a word.
bool is_symbol(const Codes& s, const Tokens& tokens, std::size_t k) {
  const Token& t = tokens.t[k];
  const std::u32string_view name = s.view(t.begin, t.end);
  bool latin = false;
  bool cyrillic = false;
  bool digit = false;
  for (char32_t c : name) {
    latin = latin || is_latin(c);
    cyrillic = cyrillic || is_cyrillic(c);
    digit = digit || is_digit(c);
  }
  if (latin) return cyrillic || digit || name.size() <= 2;           // "ENTER", "ESC" are words
  const std::u32string_view bare = piece(name, 0, name.find(U'`'));  // Ср` is Ср with a prime
  for (std::u32string_view symbol : kCyrillicSymbols) {
    if (bare == symbol) return true;
  }
  if (name.size() == 1 && kLetterWords.find(name[0]) != std::u32string_view::npos) {
    // "С," is a symbol, "С ростом" a word.
    const char32_t next = s.at(t.end);
    return next == 0 || next == U',' || next == U';' || next == U':' || next == U'=' ||
           (k + 1 < tokens.n && tokens.t[k + 1].kind == Token::kSign && s.c[tokens.t[k + 1].begin] == U'=');
  }
  return digit;
}

std::string_view letter_name(char32_t c) {
  const char32_t l = lower(c);
  for (const Form& f : kLetters) {
    if (f.shown.size() == 1 && f.shown[0] == l) return f.said;
  }
  return {};
}

// The forms of a unit (Unit::one, few, many, in).
enum { kOne, kFew, kMany, kIn };

// The form of a unit after a number: 1 кельвин, 2 кельвина, 5 кельвинов, 0,5 кельвина.
int number_form(std::u32string_view number) {
  for (char32_t c : number) {
    if (c == U'.' || c == U'E' || c == U'e') return kFew;
  }
  const int last = static_cast<int>(number.back() - U'0');
  const int tens = number.size() > 1 ? static_cast<int>(number[number.size() - 2] - U'0') : 0;
  if (tens == 1) return kMany;
  if (last == 1) return kOne;
  if (last >= 2 && last <= 4) return kFew;
  return kMany;
}

std::string_view unit_form(const Unit& u, int form) {
  return form == kOne ? u.one : form == kFew ? u.few : form == kMany ? u.many : u.in;
}

class Said {
 public:
  void clear() {
    size_ = 0;
    after_word_ = false;
  }
  // A word of its own, a blank before it.
  void word(std::string_view w) {
    if (w.empty()) return;
    if (size_ > 0 && bytes_[size_ - 1] != ' ') put(" ");
    put(w);
    after_word_ = true;
  }
  // As shown, with the blank before it if it had one, or if a word said in place of a sign
  // comes before it ("1кг" said "1 килограмм").
  void shown(std::u32string_view s, bool space_before) {
    const bool word_like = !s.empty() && (is_letter(s[0]) || is_digit(s[0]));
    if ((space_before || (after_word_ && word_like)) && size_ > 0 && bytes_[size_ - 1] != ' ') put(" ");
    after_word_ = false;
    for (char32_t c : s) {
      char b[4];
      put({b, static_cast<std::size_t>(encode_utf8(c, b))});
    }
  }
  void put(std::string_view s) {
    if (s.size() > kMaxSaid - size_) return;
    std::memcpy(bytes_.data() + size_, s.data(), s.size());
    size_ += s.size();
  }
  std::string_view text() const {
    std::size_t b = 0;
    std::size_t e = size_;
    while (b < e && bytes_[b] == ' ') ++b;
    while (e > b && bytes_[e - 1] == ' ') --e;
    return {bytes_.data() + b, e - b};
  }

 private:
  std::array<char, kMaxSaid> bytes_;
  std::size_t size_ = 0;
  bool after_word_ = false;
};

// A number: a decimal comma, the power of ten in words.
void say_number(std::u32string_view n, bool space_before, Said& out) {
  std::size_t e = n.find_first_of(U"Ee");
  std::array<char32_t, 64> m{};
  std::size_t size = 0;
  const std::u32string_view mantissa = piece(n, 0, e);
  if (!mantissa.empty() && mantissa[0] == U'.') m[size++] = U'0';
  for (char32_t c : mantissa) {
    if (size < m.size()) m[size++] = c == U'.' ? U',' : c;
  }
  out.shown({m.data(), size}, space_before);
  if (e == std::u32string_view::npos) return;
  out.word(kTenToThe);
  std::u32string_view power = piece(n, e + 1);
  if (!power.empty() && (power[0] == U'+' || power[0] == U'-')) {
    if (power[0] == U'-') out.word(kMinus);
    power.remove_prefix(1);
  }
  while (power.size() > 1 && power[0] == U'0') power.remove_prefix(1);
  out.shown(power, true);
}

// Letters whose two cases both stand in a line's symbols, by their Latin twin.
struct Cases {
  std::array<unsigned char, 26> seen{};  // bit 1 capital, bit 2 small
  bool both(char32_t c) const {
    const char32_t t = latin_twin(c);
    return t >= U'a' && t <= U'z' && seen[static_cast<std::size_t>(t - U'a')] == 3;
  }
};

void say_symbol(std::u32string_view name, const Cases& cases, Said& out) {
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = name[i];
    bool digraph = false;
    for (const Form& d : kDigraphs) {
      if (piece(name, i, d.shown.size()) == d.shown) {
        out.word(d.said);
        i += d.shown.size();
        digraph = true;
        break;
      }
    }
    if (digraph) continue;
    if (is_digit(c)) {
      std::size_t e = i;
      while (e < name.size() && is_digit(name[e])) ++e;
      out.shown(piece(name, i, e - i), true);
      i = e;
      continue;
    }
    if (c == U'`') out.word(kPrime);
    else {
      out.word(letter_name(c));
      if (cases.both(c)) out.word(is_upper(c) ? kCapital : kSmall);
    }
    ++i;
  }
}

bool is_sign(const Codes& s, const Token* t, char32_t c) {
  return t != nullptr && t->kind == Token::kSign && s.c[t->begin] == c;
}

// The spoken form of one line.
void say_line(std::string_view text, Said& out) {
  static Codes s;
  static Tokens tokens;
  out.clear();
  decode(text, s);
  tokenize(s, tokens);
  // The error line of error_stop is English; it is given as it is.
  bool cyrillic = false;
  for (std::size_t i = 0; i < s.n; ++i) cyrillic = cyrillic || is_cyrillic(s.c[i]);
  if (!cyrillic && tokens.n > 0 && tokens.t[0].kind == Token::kName && !is_symbol(s, tokens, 0)) {
    out.put(text);
    return;
  }
  Cases cases;
  for (std::size_t k = 0; k < tokens.n; ++k) {
    Token& t = tokens.t[k];
    if (t.kind != Token::kName || !is_symbol(s, tokens, k)) continue;
    t.kind = Token::kSymbol;
    for (std::size_t i = t.begin; i < t.end; ++i) {
      if (s.starts(i, U"mм")) {
        ++i;
        continue;
      }
      const char32_t twin = latin_twin(s.c[i]);
      if (twin >= U'a' && twin <= U'z') cases.seen[static_cast<std::size_t>(twin - U'a')] |= is_upper(s.c[i]) ? 1 : 2;
    }
  }
  std::array<bool, kMaxDepth> spoken_bracket{};
  std::size_t depth = 0;
  auto token = [&](std::size_t k) -> const Token* { return k < tokens.n ? &tokens.t[k] : nullptr; };
  auto operand_before = [&](const Token* t) {
    return t != nullptr && (t->kind == Token::kSymbol || t->kind == Token::kNumber ||
                            (is_sign(s, t, U')') && depth < kMaxDepth && spoken_bracket[depth]));
  };
  auto operand_after = [&](const Token* t) {
    return t != nullptr && (t->kind == Token::kSymbol || t->kind == Token::kNumber || is_sign(s, t, U'(') ||
                            is_sign(s, t, U'Δ') || is_sign(s, t, U'@'));
  };
  for (std::size_t k = 0; k < tokens.n; ++k) {
    const Token& t = tokens.t[k];
    const Token* prev = k > 0 ? &tokens.t[k - 1] : nullptr;
    const Token* next = token(k + 1);
    const std::u32string_view shown = s.view(t.begin, t.end);
    switch (t.kind) {
      case Token::kNumber: say_number(shown, t.space_before, out); break;
      case Token::kSymbol: say_symbol(shown, cases, out); break;
      case Token::kName: out.shown(shown, t.space_before); break;
      case Token::kTableWord: out.word(t.word->said); break;
      case Token::kUnit: {
        int form = kOne;
        if (prev != nullptr && prev->kind == Token::kNumber) form = number_form(s.view(prev->begin, prev->end));
        else if (prev != nullptr && prev->kind == Token::kName && s.view(prev->begin, prev->end) == spoken::kIn)
          form = kIn;
        out.word(unit_form(*t.atoms[0], form));
        if (t.atom_count >= 2) out.word(kPer);
        if (t.atom_count == 2) out.word(t.atoms[1]->one);
        if (t.atom_count == 3) {
          const std::string_view a = t.atoms[1]->one;
          const std::string_view b = t.atoms[2]->one;
          out.word(a);
          if (a.find(' ') == std::string_view::npos && b.find(' ') == std::string_view::npos) out.put(kUnitJoin);
          else out.word(kPer), out.put(" ");
          out.put(b);
        }
        break;
      }
      case Token::kArrow: {
        const bool right = shown.find(U'>') != std::u32string_view::npos;
        const bool left = shown.find(U'<') != std::u32string_view::npos;
        out.word(right && left ? kArrowBoth : right ? kArrowRight : kArrowLeft);
        break;
      }
      case Token::kSign: {
        const char32_t c = s.c[t.begin];
        const bool space_after = next != nullptr && next->space_before;
        if (c == U'=') out.word(kEquals);
        else if (c == U'+') out.word(kPlus);
        else if (c == U'·') out.word(kTimes);
        else if (c == U'/') out.word(kDivided);
        else if (c == U'Δ' || c == U'@') out.word(kDelta);
        else if (c == kIntegralPiece) out.word(kIntegral);
        else if (is_drawing(c)) {
        } else if (c == U'^' && next != nullptr && next->kind == Token::kNumber && !next->space_before) {
          const std::u32string_view p = s.view(next->begin, next->end);
          if (p == U"2") out.word(kSquared);
          else if (p == U"3") out.word(kCubed);
          else out.word(kToThePower), say_number(p, true, out);
          ++k;
        } else if (c == U'°') {
          out.word(kDegree[prev != nullptr && prev->kind == Token::kNumber ? number_form(s.view(prev->begin, prev->end))
                                                                           : 0]);
        } else if (c == U'(') {
          const bool spoken = operand_after(next) && (prev == nullptr || prev->kind == Token::kSymbol ||
                                                      (prev->kind == Token::kSign && s.c[prev->begin] != U')'));
          if (depth + 1 < kMaxDepth) spoken_bracket[++depth] = spoken;
          if (spoken) out.word(kOpen);
          else out.shown(shown, t.space_before);
        } else if (c == U')') {
          if (depth > 0 && spoken_bracket[depth]) out.word(kClose);
          else out.shown(shown, t.space_before);
          if (depth > 0) spoken_bracket[depth--] = false;
        } else if (c == U'-') {
          // A minus between two operands, or before one; a dash between words; a hyphen
          // inside a word or an index (топливно-воздушную, t1-2).
          // NOLINTNEXTLINE(bugprone-branch-clone): the hyphen is tested first, the last case shows it too
          if (!t.space_before && !space_after && prev != nullptr && next != nullptr) out.shown(shown, false);
          else if (t.space_before && space_after)
            out.word(operand_before(prev) && operand_after(next) ? kMinus : kDash);
          else if (!space_after && operand_after(next)) out.word(kMinus);
          else if (t.space_before || prev == nullptr) out.word(kDash);
          else out.shown(shown, false);
        } else {
          out.shown(shown, t.space_before);
        }
        break;
      }
      case Token::kOther: out.shown(shown, t.space_before); break;
    }
  }
}

bool only_drawing(std::string_view text) {
  bool any = false;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_utf8(text, i);
    if (c == U' ') continue;
    if (!is_drawing(c)) return false;
    any = true;
  }
  return any;
}

bool holds(std::string_view text, char32_t wanted) {
  for (std::size_t i = 0; i < text.size();) {
    if (next_utf8(text, i) == wanted) return true;
  }
  return false;
}

// A limit of an integral: one short name or number on a row of its own.
bool is_limit(const LineView& line) {
  return line.kind == TextLine::kText && !line.text.empty() && line.text.size() <= 8 &&
         line.text.find(' ') == std::string_view::npos;
}

// A row that ends in a word broken by a hyphen, and the row that carries the word on.
bool broken_word(const LineView& line, const LineView& next) {
  if (line.kind != TextLine::kText || next.kind != TextLine::kText || line.text.size() < 2 || line.text.back() != '-' ||
      next.text.empty()) {
    return false;
  }
  // The character before the hyphen: a letter; the next row starts with a small letter.
  std::size_t i = line.text.size() - 1;
  do --i;
  while (i > 0 && (static_cast<unsigned char>(line.text[i]) & 0xC0) == 0x80);
  std::size_t j = i;
  const char32_t before = next_utf8(line.text, j);
  std::size_t k = 0;
  const char32_t first = next_utf8(next.text, k);
  return is_letter(before) && is_letter(first) && !is_upper(first);
}

// A line put together from pieces before it is said.
class Joined {
 public:
  void clear() { size_ = 0; }
  void add(std::string_view s) {
    const std::size_t n = s.size() < kMaxSaid - size_ ? s.size() : kMaxSaid - size_;
    std::memcpy(bytes_.data() + size_, s.data(), n);
    size_ += n;
  }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, kMaxSaid> bytes_;
  std::size_t size_ = 0;
};

}  // namespace
}  // namespace spoken

void speak_lines(std::span<const LineView> lines, void* context, SpokenSink sink) noexcept {
  using namespace spoken;
  static Said said;
  static Joined joined;
  std::size_t carried = 0;  // bytes of this line that the line before took
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine::Kind kind = lines[i].kind;
    std::string_view text = piece(lines[i].text, carried);
    carried = 0;
    joined.clear();
    // The integral's box over three rows, its upper limit above and its lower one below:
    // said as one line, "l = интеграл от v1 до v2 p·dv".
    if (i + 4 < lines.size() && is_limit(lines[i]) && only_drawing(lines[i + 1].text) &&
        holds(lines[i + 2].text, kIntegralPiece) && only_drawing(lines[i + 3].text) && is_limit(lines[i + 4])) {
      const std::string_view formula = lines[i + 2].text;
      char sign[4];
      const std::string_view sign_utf8(sign, static_cast<std::size_t>(encode_utf8(kIntegralPiece, sign)));
      const std::size_t after = formula.find(sign_utf8) + sign_utf8.size();
      joined.add(piece(formula, 0, after));
      joined.add(" ");
      joined.add(kFrom);
      joined.add(" ");
      joined.add(lines[i + 4].text);
      joined.add(" ");
      joined.add(kTo);
      joined.add(" ");
      joined.add(lines[i].text);
      joined.add(piece(formula, after));
      say_line(joined.text(), said);
      if (!said.text().empty()) sink(context, {lines[i + 2].kind, said.text()});
      i += 4;
      continue;
    }
    if (i + 1 < lines.size() && broken_word({kind, text}, lines[i + 1])) {
      const std::string_view next = lines[i + 1].text;
      const std::size_t end = next.find(' ');
      joined.add(piece(text, 0, text.size() - 1));
      joined.add(piece(next, 0, end));
      text = joined.text();
      carried = end == std::string_view::npos ? next.size() : end + 1;
    }
    say_line(text, said);
    if (!said.text().empty()) sink(context, {kind, said.text()});
  }
}

std::vector<TextLine> spoken_form(const std::vector<TextLine>& lines) {
  std::vector<LineView> views;
  views.reserve(lines.size());
  for (const TextLine& l : lines) views.push_back({l.kind, l.text});
  std::vector<TextLine> out;
  speak(views, [&out](const LineView& l) noexcept { out.push_back({l.kind, std::string(l.text)}); });
  return out;
}

}  // namespace course
