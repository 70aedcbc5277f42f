// Whether vector output is well formed, judged from its bytes alone, whatever the writer's way
// of laying it out: XML by the well-formedness rules, PDF by its cross-reference table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vortalis {

// A strict checker of XML 1.0 well-formedness for documents without a DOCTYPE: one root element,
// properly nested and closed tags, quoted attributes without duplicates, "<" never in text or
// values, "&" only in predefined or numeric references, comments and processing instructions
// closed, only the characters XML allows, in valid UTF-8. Numbers in attribute values must not
// be spelled as infinities or NaNs.
class XmlCheck {
 public:
  // Keeps only a view, so the text must outlive the checker. WellFormed() moves pos_ and never
  // rewinds it, so each checker judges its text once.
  explicit XmlCheck(std::string_view text) : t_(text) {}

  bool WellFormed() {
    // Runs over the whole text first, so the later steps can go byte by byte without decoding.
    if (!ValidCharacters()) return false;
    // The XML declaration may stand only at the very first byte; SkipMisc and Element refuse it
    // later on.
    if (Starts("<?xml") && !SkipProcessingInstruction()) return false;
    if (!SkipMisc()) return false;
    if (!Element()) return false;
    if (!SkipMisc()) return false;
    // Anything left over, such as a second root or loose text, fails here.
    return pos_ == t_.size();
  }

 private:
  bool Starts(std::string_view s) const { return t_.substr(pos_).starts_with(s); }
  bool AtEnd() const { return pos_ >= t_.size(); }
  // At the end this gives '\0', which equals no character the callers look for, and
  // ValidCharacters has already refused a real zero byte.
  char Peek() const { return AtEnd() ? '\0' : t_[pos_]; }

  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool NameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as name characters, so a multi-byte letter passes whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
  }
  static bool NameChar(char c) {
    return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  }

  // XML's characters (no controls but tab and line ends) in valid UTF-8.
  bool ValidCharacters() const {
    for (std::size_t i = 0; i < t_.size();) {
      const auto c = static_cast<unsigned char>(t_[i]);
      if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        ++i;
        continue;
      }
      // The number of bytes that follow the lead byte. 0x80 to 0xC1 cannot lead: they are
      // continuation bytes, or leads that only overlong forms would use.
      const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
      if (more < 0 || c > 0xF4 || i + static_cast<std::size_t>(more) >= t_.size()) return false;
      // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three more
      // bytes. For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
      std::uint32_t code = c & (0x3F >> more);
      for (int k = 1; k <= more; ++k) {
        const auto d = static_cast<unsigned char>(t_[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        code = (code << 6) | (d & 0x3F);
      }
      // The smallest code that needs each length, which refuses overlong forms: E0 80 AF decodes
      // to 0x2F, below 0x800.
      const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
      if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
          code == 0xFFFE || code == 0xFFFF) {
        return false;
      }
      i += static_cast<std::size_t>(more) + 1;
    }
    return true;
  }

  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) ++pos_;
  }

  bool SkipUntil(std::string_view end) {
    const std::size_t found = t_.find(end, pos_);
    if (found == std::string_view::npos) return false;
    pos_ = found + end.size();
    return true;
  }

  bool SkipComment() {  // at "<!--"
    const std::size_t start = pos_ + 4;
    // XML forbids "--" inside a comment, so the first one found must already belong to "-->".
    const std::size_t end = t_.find("--", start);
    if (end == std::string_view::npos || t_.substr(end, 3) != "-->") return false;
    pos_ = end + 3;
    return true;
  }

  bool SkipProcessingInstruction() {  // at "<?"
    pos_ += 2;
    if (!Name()) return false;
    return SkipUntil("?>");
  }

  // Comments, processing instructions and blanks around the root.
  bool SkipMisc() {
    for (;;) {
      SkipSpace();
      if (Starts("<!--")) {
        if (!SkipComment()) return false;
      } else if (Starts("<?")) {
        if (Starts("<?xml") || !SkipProcessingInstruction()) return false;
      } else {
        return true;
      }
    }
  }

  // Moves pos_ past the name, and leaves it in place when no name starts here.
  bool Name(std::string* name = nullptr) {
    const std::size_t start = pos_;
    if (!NameStart(Peek())) return false;
    while (!AtEnd() && NameChar(Peek())) ++pos_;
    if (name) name->assign(t_.substr(start, pos_ - start));
    return true;
  }

  bool Reference() {  // at "&"
    const std::size_t end = t_.find(';', pos_);
    if (end == std::string_view::npos) return false;
    const std::string_view ref = t_.substr(pos_ + 1, end - pos_ - 1);
    // Moved before the reference is judged; that does no harm, as a false result ends the whole
    // check.
    pos_ = end + 1;
    if (ref == "lt" || ref == "gt" || ref == "amp" || ref == "apos" || ref == "quot") return true;
    if (ref.size() < 2 || ref[0] != '#') return false;
    const bool hex = ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    // Eight digits are the most that surely fit 32 bits in either base: FFFFFFFF just does.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t code = 0;
    for (char c : digits) {
      int d = c >= '0' && c <= '9' ? c - '0' : -1;
      if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) return false;
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // A reference may not bring in what is refused as a raw character, such as a control or a
    // surrogate.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
  }

  // Searches a lower-cased copy anywhere in the value, so a bad number in the middle of a list, as
  // in "0,-INF", is found too.
  static bool SpellsNonFinite(std::string_view value) {
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
  }

  bool AttributeValue() {
    const char quote = Peek();
    if (quote != '"' && quote != '\'') return false;
    // Starts after the opening quote; the other kind of quote may appear inside the value.
    const std::size_t start = ++pos_;
    while (!AtEnd() && Peek() != quote) {
      if (Peek() == '<') return false;
      if (Peek() == '&') {
        if (!Reference()) return false;
      } else {
        ++pos_;
      }
    }
    if (AtEnd()) return false;
    if (SpellsNonFinite(t_.substr(start, pos_ - start))) return false;
    ++pos_;
    return true;
  }

  // Expects pos_ at "<" and on success leaves it just past the element. Children are read by
  // recursion, so each call holds the name its own end tag must repeat: in "<a><b></a>" the call
  // for b meets "a" and fails.
  bool Element() {
    if (Peek() != '<') return false;
    ++pos_;
    std::string name;
    if (!Name(&name)) return false;
    std::set<std::string> attributes;
    for (;;) {
      // Noted before the blanks are skipped, because an attribute needs a blank before it while
      // ">" and "/>" do not: a="1"b="2" fails.
      const bool spaced = !AtEnd() && IsSpace(Peek());
      SkipSpace();
      if (Starts("/>")) {
        pos_ += 2;
        return true;
      }
      if (Peek() == '>') {
        ++pos_;
        break;
      }
      std::string attribute;
      // insert() reports false in second when the name is already there, which catches a duplicate
      // attribute.
      if (!spaced || !Name(&attribute) || !attributes.insert(attribute).second) return false;
      SkipSpace();
      if (Peek() != '=') return false;
      ++pos_;
      SkipSpace();
      if (!AttributeValue()) return false;
    }
    // Content, up to the matching end tag.
    for (;;) {
      if (AtEnd()) return false;
      if (Starts("</")) {
        pos_ += 2;
        std::string closing;
        if (!Name(&closing) || closing != name) return false;
        SkipSpace();
        if (Peek() != '>') return false;
        ++pos_;
        return true;
      }
      if (Starts("<!--")) {
        if (!SkipComment()) return false;
      } else if (Starts("<![CDATA[")) {
        // "<" and "&" are plain text in here, so only the end mark is looked for.
        if (!SkipUntil("]]>")) return false;
      } else if (Starts("<?")) {
        if (Starts("<?xml") || !SkipProcessingInstruction()) return false;
      } else if (Peek() == '<') {
        // Bounds the recursion so that deep nesting cannot exhaust the stack: 1000 levels below
        // the root pass, the next one fails.
        if (++depth_ > kMostDepth || !Element()) return false;
        --depth_;
      } else if (Peek() == '&') {
        if (!Reference()) return false;
      } else {
        // XML does not allow this sequence in plain text.
        if (Starts("]]>")) return false;
        ++pos_;
      }
    }
  }

  static constexpr int kMostDepth = 1000;
  std::string_view t_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

inline bool IsWellFormedXml(std::string_view text) {
  return XmlCheck(text).WellFormed();
}

// A PDF file whose last cross-reference table, found through "startxref", lists every object in
// use at the very offset where "N G obj" begins, each object closed by "endobj", and whose trailer
// gives a /Size above every object number and a /Root.
inline bool PdfCrossReferencesPointAtObjects(std::string_view pdf) {
  if (!pdf.starts_with("%PDF-")) return false;
  std::size_t end = pdf.size();
  while (end > 0 && (pdf[end - 1] == '\n' || pdf[end - 1] == '\r' || pdf[end - 1] == ' ')) --end;
  if (end < 5 || pdf.substr(end - 5, 5) != "%%EOF") return false;
  // The last one counts, since a PDF updated by appending carries an earlier one as well.
  const std::size_t startxref = pdf.rfind("startxref");
  if (startxref == std::string_view::npos) return false;

  std::size_t pos = startxref + 9;
  auto skipBlanks = [&] {
    while (pos < pdf.size() && (pdf[pos] == ' ' || pdf[pos] == '\r' || pdf[pos] == '\n')) ++pos;
  };
  // Skips blanks, then reads at most 12 digits, so the value cannot overflow 64 bits. False means
  // no digit stood there.
  auto number = [&](std::uint64_t& value) {
    skipBlanks();
    const std::size_t first = pos;
    value = 0;
    while (pos < pdf.size() && pdf[pos] >= '0' && pdf[pos] <= '9' && pos - first < 12) {
      value = value * 10 + static_cast<std::uint64_t>(pdf[pos++] - '0');
    }
    return pos > first;
  };
  std::uint64_t xref = 0;
  // The table must begin before "startxref", which also keeps pos inside the file for the substr()
  // below, as that throws beyond the end.
  if (!number(xref) || xref >= startxref) return false;
  pos = static_cast<std::size_t>(xref);
  if (pdf.substr(pos, 4) != "xref") return false;
  pos += 4;

  std::vector<std::pair<std::uint64_t, std::uint64_t>> objects;  // number, offset
  std::uint64_t highest = 0;
  // One round for each subsection: a header "0 3" is followed by three entries, for objects 0, 1
  // and 2.
  for (;;) {
    skipBlanks();
    if (pdf.substr(pos).starts_with("trailer")) break;
    std::uint64_t first = 0, count = 0;
    // With 20 bytes an entry, a larger count could not fit: a file of 1000 bytes holds at most 50.
    if (!number(first) || !number(count) || count > pdf.size() / 20) return false;
    // Each entry is exactly 20 bytes: 10 digits, space, 5 digits, space, n or f, two-byte end.
    while (pos < pdf.size() && (pdf[pos] == ' ' || pdf[pos] == '\r' || pdf[pos] == '\n')) {
      // Stops after the header's line end, so that pos stands on the first entry's first digit.
      if (pdf[pos++] == '\n') break;
    }
    for (std::uint64_t i = 0; i < count; ++i, pos += 20) {
      if (pos + 20 > pdf.size()) return false;
      const std::string_view entry = pdf.substr(pos, 20);
      for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}) {
        if (entry[k] < '0' || entry[k] > '9') return false;
      }
      if (entry[10] != ' ' || entry[16] != ' ' || (entry[17] != 'n' && entry[17] != 'f')) {
        return false;
      }
      const std::string_view eol = entry.substr(18, 2);
      if (eol != " \n" && eol != "\r\n" && eol != " \r") return false;
      // Free entries must be well formed too, but point at no object and so are not kept.
      if (entry[17] == 'n') {
        objects.emplace_back(first + i, std::stoull(std::string(entry.substr(0, 10))));
        highest = std::max(highest, first + i);
      }
    }
  }
  const std::size_t trailer = pos;
  const std::string_view dictionary = pdf.substr(trailer, startxref - trailer);
  const std::size_t sizeKey = dictionary.find("/Size");
  if (sizeKey == std::string_view::npos || dictionary.find("/Root") == std::string_view::npos) {
    return false;
  }
  pos = trailer + sizeKey + 5;
  std::uint64_t size = 0;
  // Object numbers start at 0, so /Size must exceed the highest one in use: with object 7 it is at
  // least 8. A table with no object in use fails as well.
  if (!number(size) || size <= highest || objects.empty()) return false;

  for (const auto& [object, offset] : objects) {
    // Checked first because substr() throws for a start beyond the end.
    if (offset >= pdf.size()) return false;
    // The blank belongs to the comparison, so that an entry for object 7 does not match "71 0
    // obj".
    const std::string head = std::to_string(object) + " ";
    if (pdf.substr(offset, head.size()) != head) return false;
    pos = offset + head.size();
    std::uint64_t generation = 0;
    if (!number(generation)) return false;
    skipBlanks();
    if (pdf.substr(pos, 3) != "obj") return false;
    if (pdf.find("endobj", pos) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace vortalis
