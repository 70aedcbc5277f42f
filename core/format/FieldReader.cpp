#include "core/format/FieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace vortalis {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool EndsField(char c) {
  return IsBlank(c) || c == ',';
}
bool IsDigitOrPoint(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// Drops a leading plus sign; from_chars takes only a minus.
bool StripPlus(const char*& first, const char* last) {
  if (*first != '+') return true;
  ++first;
  return first != last && *first != '-' && *first != '+';
}

// A decimal number in the whole of [first, last). from_chars also takes "inf" and "nan", which
// are letters here, so the text must start with a digit or a point after its sign.
template <typename Real>
FieldError ParseDecimal(const char* first, const char* last, Real& value) {
  const char* digits = first + (*first == '-' ? 1 : 0);
  if (digits == last || !IsDigitOrPoint(*digits)) return FieldError::NotANumber;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (end != last) return FieldError::NotANumber;
  if (ec == std::errc::result_out_of_range) return FieldError::DoesNotFit;
  return ec == std::errc() ? FieldError::None : FieldError::NotANumber;
}

template <typename Int>
FieldError ParseWhole(std::string_view field, Int& value) {
  const char* first = field.data();
  const char* last = first + field.size();
  if (!StripPlus(first, last)) return FieldError::NotANumber;
  Int whole;
  const auto [end, ec] = std::from_chars(first, last, whole);
  if (end == last && ec == std::errc()) {
    value = whole;
    return FieldError::None;
  }
  if (end == last && ec == std::errc::result_out_of_range) return FieldError::DoesNotFit;
  // Not plain digits: another decimal form of a whole number, such as 5.0 or 1E3.
  double real;
  const FieldError error = ParseDecimal(first, last, real);
  if (error != FieldError::None) return error;
  if (real != std::trunc(real) || real < std::numeric_limits<Int>::min() ||
      real > std::numeric_limits<Int>::max()) {
    return FieldError::DoesNotFit;
  }
  value = static_cast<Int>(real);
  return FieldError::None;
}

// The power of ten of a decimal that from_chars took whole but could not hold, below zero for
// a value too small for any type and above for one too large. The exponent is counted only so
// far that its sign cannot turn.
long long PowerOfTen(const char* first, const char* last) {
  const char* c = first + (*first == '-' ? 1 : 0);
  long long power = -1;
  bool significant = false;
  for (; c != last && *c >= '0' && *c <= '9'; ++c) {
    significant = significant || *c != '0';
    if (significant) ++power;
  }
  if (c != last && *c == '.') {
    for (++c; c != last && *c >= '0' && *c <= '9'; ++c) {
      if (!significant && *c == '0') --power;
      significant = significant || *c != '0';
    }
  }
  if (c == last) return power;
  ++c;  // the letter E
  const bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  long long exponent = 0;
  for (; c != last; ++c) exponent = std::min(exponent * 10 + (*c - '0'), 1LL << 40);
  return power + (negative ? -exponent : exponent);
}

FieldError ParseFloat(std::string_view field, float& value) {
  const char* first = field.data();
  const char* last = first + field.size();
  if (!StripPlus(first, last)) return FieldError::NotANumber;
  float single;
  FieldError error = ParseDecimal(first, last, single);
  if (error == FieldError::DoesNotFit) {
    // Out of range is also said of values too small for a float: those read as the nearest,
    // which below a double's range too is zero.
    double real;
    const FieldError wide = ParseDecimal(first, last, real);
    if (wide == FieldError::None && std::fabs(real) < std::numeric_limits<float>::min()) {
      single = static_cast<float>(real);
      error = FieldError::None;
    } else if (wide == FieldError::DoesNotFit && PowerOfTen(first, last) < 0) {
      single = *first == '-' ? -0.f : 0.f;
      error = FieldError::None;
    }
  }
  if (error == FieldError::None) value = single;
  return error;
}

}  // namespace

// What carries no design: a UTF-8 byte-order mark before the text, as some editors write, and a
// tail of NULs, Ctrl-Z (old editors end text files with one), blanks and separators after it.
std::string_view DesignTextProper(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::size_t end = text.size();
  while (end > 0) {
    const char c = text[end - 1];
    if (!IsBlank(c) && c != ',' && c != '\0' && c != '\x1A') break;
    --end;
  }
  return text.substr(0, end);
}

FieldReader::FieldReader(std::string_view text) : text_(DesignTextProper(text)) {}

[[gnu::always_inline]] inline void FieldReader::SkipBlanks() {
  // On locals: stores through the text could otherwise alias the members on every character.
  const char* const text = text_.data();
  const std::size_t size = text_.size();
  std::size_t pos = pos_;
  int line = line_;
  while (pos < size && IsBlank(text[pos])) {
    const char c = text[pos++];
    if (c == '\n' || (c == '\r' && (pos == size || text[pos] != '\n'))) ++line;
  }
  pos_ = pos;
  line_ = line;
}

bool FieldReader::Settle(FieldError error) {
  error_ = error;
  return error == FieldError::None;
}

// Inlined, as SkipBlanks is, into each reader: a call per field cost a tenth of a file's read.
[[gnu::always_inline]] inline bool FieldReader::StartField() {
  const int lastFieldLine = line_;
  SkipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    if (!afterField_) return Settle(FieldError::EmptyField);
    ++pos_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',') return Settle(FieldError::EmptyField);
  }
  if (pos_ == text_.size()) {
    line_ = lastFieldLine;  // trailing line ends are no place to point at
    return Settle(FieldError::EndOfText);
  }
  return true;
}

std::string_view FieldReader::TakeField() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !EndsField(text_[pos_])) ++pos_;
  afterField_ = true;
  return text_.substr(start, pos_ - start);
}

bool FieldReader::NextField(std::string_view& field) {
  if (!StartField()) return false;
  field = TakeField();
  return Settle(FieldError::None);
}

// The writer's own form, a number straight up to the field's end, is converted in one pass over
// its characters; any other form is left to the general parse, which finds the field first.
template <typename Number>
bool FieldReader::TakePlainNumber(Number& value) {
  const char* first = text_.data() + pos_;
  const char* last = text_.data() + text_.size();
  if constexpr (std::is_floating_point_v<Number>) {
    const char* digits = first + (*first == '-' ? 1 : 0);  // from_chars would take "inf"
    if (digits == last || !IsDigitOrPoint(*digits)) return false;
  }
  Number number;
  const auto [end, ec] = std::from_chars(first, last, number);
  if (ec != std::errc() || (end != last && !EndsField(*end))) return false;
  value = number;
  pos_ += static_cast<std::size_t>(end - first);
  afterField_ = true;
  return Settle(FieldError::None);
}

bool FieldReader::ReadInt16(std::int16_t& value) {
  return StartField() && (TakePlainNumber(value) || Settle(ParseWhole(TakeField(), value)));
}

bool FieldReader::ReadInt32(std::int32_t& value) {
  return StartField() && (TakePlainNumber(value) || Settle(ParseWhole(TakeField(), value)));
}

bool FieldReader::ReadFloat(float& value) {
  return StartField() && (TakePlainNumber(value) || Settle(ParseFloat(TakeField(), value)));
}

bool FieldReader::ReadFieldText(std::string& text) {
  std::string_view field;
  if (!NextField(field)) return false;
  text.assign(field);
  return true;
}

bool FieldReader::RecordCompletes(int count) {
  const FieldError misfit = error_;
  for (int i = 0; i < count; ++i) {
    std::string_view field;
    if (!NextField(field) && error_ == FieldError::EndOfText) return false;
  }
  error_ = misfit;
  return true;
}

bool FieldReader::AnyCharacterLeft() const {
  return pos_ < text_.size();
}

int FieldReader::Line() const {
  return line_;
}

}  // namespace vortalis
