// Reads the numbers of a design file one after another. Fields are separated by one or more
// spaces, by a comma with or without spaces around it, or by line ends, in any mix; how the
// fields are spread over lines does not matter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vortalis {

class FieldReader {
 public:
  explicit FieldReader(std::string_view text);

  // Each returns false, and leaves `value` alone, when the text ends before a field, the field
  // is not a number of that kind, or the number does not fit the field's width.
  bool ReadInt16(std::int16_t& value);
  bool ReadInt32(std::int32_t& value);
  bool ReadFloat(float& value);
  // The next field's text, unconverted (a piece's scale is converted later).
  bool ReadFieldText(std::string& text);

  // True while any character, a blank included, is left.
  bool AnyCharacterLeft() const;
  // 1-based line of the last field read or attempted, for messages.
  int Line() const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace vortalis
