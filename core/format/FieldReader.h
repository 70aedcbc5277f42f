// Reads the numbers of a design file one after another. Fields are separated by one or more
// spaces, by a comma with or without spaces around it, or by line ends, in any mix; how the
// fields are spread over lines does not matter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vortalis {

// Why the last field could not be read.
enum class FieldError {
  None,
  EndOfText,   // no field left
  EmptyField,  // nothing between two commas, or a comma before the first field
  NotANumber,  // letters or other text where a number belongs
  DoesNotFit,  // a number, but too large for the field, or not whole for an integer field
};

// The part of a file's text that holds the design: without a byte-order mark at the start, and
// without the NULs, Ctrl-Z, blanks and separators that may follow the last line.
std::string_view DesignTextProper(std::string_view text);

enum class RecordRead { Read, Ended, Misfit, Damaged };

// Integer fields take whole numbers in any decimal form ("5", "5.0", "5E0"); the program's own
// writer only ever writes plain digits. Float fields take any decimal number with or without a
// zero before the point and with or without an exponent; a value below a float's range reads as
// the nearest float, often zero. Blanks are spaces, tabs and line ends (CR LF, LF or CR alone).
class FieldReader {
 public:
  // Reads the text proper: see DesignTextProper.
  explicit FieldReader(std::string_view text);

  // Each returns false, and leaves `value` alone, when the text ends before a field, the field
  // is not a number of that kind, or the number does not fit the field's width.
  bool ReadInt16(std::int16_t& value);
  bool ReadInt32(std::int32_t& value);
  bool ReadFloat(float& value);
  // The next field's text, unconverted (a piece's scale is converted later).
  bool ReadFieldText(std::string& text);

  // Reads the fields of one record, each by its own call, in order, and says how that went: a
  // record cut short by the end of the text Ended; one whose fields are all there but hold a
  // number too large for its field is a Misfit (reading moves past the rest of it); any other
  // fault is Damaged.
  template <typename... Field>
  RecordRead ReadRecord(Field... field) {
    int taken = 0;
    if (((field() ? (++taken, true) : false) && ...)) return RecordRead::Read;
    switch (error_) {
      case FieldError::EndOfText:
        return RecordRead::Ended;
      case FieldError::DoesNotFit:
        return RecordCompletes(static_cast<int>(sizeof...(Field)) - 1 - taken) ? RecordRead::Misfit
                                                                               : RecordRead::Ended;
      default:
        return RecordRead::Damaged;
    }
  }

  // True while any character, a blank included, is left.
  bool AnyCharacterLeft() const;
  // 1-based line of the last field read or attempted, for messages.
  int Line() const;
  FieldError LastError() const { return error_; }

 private:
  // Moves past the next field and gives its text; false at the end or at an empty field.
  bool NextField(std::string_view& field);
  // Moves to where the next field begins; false at the end or at an empty field.
  bool StartField();
  // The field that begins here, moving past it.
  std::string_view TakeField();
  // A number in from_chars's own form filling the field, moving past it; false leaves all as it
  // was.
  template <typename Number>
  bool TakePlainNumber(Number& value);
  void SkipBlanks();
  // Records the outcome of a field; true when it was read.
  bool Settle(FieldError error);
  // After a field that does not fit: whether the `count` fields that complete its record are
  // there, moving past them.
  bool RecordCompletes(int count);

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool afterField_ = false;  // a comma here separates; before the first field it is empty
  FieldError error_ = FieldError::None;
};

}  // namespace vortalis
