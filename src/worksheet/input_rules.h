#pragma once

// The rules every typed number passes: a key filter, a length limit, two
// number parsers (lenient and strict), three range checks and the padding
// of names for the report. Each routine that finds a fault tells the user
// at once through UserMessages (warning kind); the parsers also set the
// shared flag InputError, which the caller reads right after the parse.
//
// Line breaks inside messages are single carriage returns ("\r"). Numbers
// shown in messages always use a full stop, whatever the C locale.

#include <optional>
#include <string>

#include "user_messages.h"

// Outcome of the most recent ParseNumber or ParseFieldValue: true when the
// text was rejected. The range checks do not touch it.
extern bool InputError;

// Filters a key typed into a numeric field. A comma becomes a full stop;
// backspace (8), tab (9), Enter (13), '-', '.' and the digits pass
// unchanged. Any other character beeps, shows
// "INPUT ERROR\r\rEnter numeric data only." and gives '\0' (drop the key).
char FilterNumericKey(char key, UserMessages& messages);

// For an entry that has grown longer than six characters: beeps, shows
// "Maximum length of input is 6 characters." and returns the first six
// characters. An empty text is returned as it is, silently.
std::string LimitToSixCharacters(const std::string& text, UserMessages& messages);

// Pasted text whose commas split the digits as thousands separators do:
// "1,234", "-12,500", "1,234,567.5" (one to three digits, not a lone 0,
// before the first comma, exactly three between and after the commas).
// Read with the comma as a full stop it would be a value a thousand times
// too small, or the thousands separator a decimal comma: nothing tells
// which. A comma elsewhere ("1,5", "0,125") can only be a decimal comma.
bool CommaMayGroupThousands(const std::string& text);

// Why such a number is refused.
inline constexpr const char* kAmbiguousCommaSentence =
    "a comma may be a thousands separator or a decimal comma, so the number is not "
    "clear. Enter it with a full stop as the decimal point and without thousands "
    "separators.";

// For a pasted text that CommaMayGroupThousands: beeps and shows "INPUT
// ERROR\r\r\"<text>\": " followed by kAmbiguousCommaSentence, the text as
// DisplayText quotes it.
void RefuseAmbiguousComma(const std::string& text, UserMessages& messages);

// The published-equation page's numbers, which are not the worksheet's
// six characters: digits, at most one decimal point, a minus sign only in
// front, and at most kFullNumberDigits significant digits (zeros before
// the first other digit do not count). A number being typed ("", "-",
// "-.", "0.") passes.
inline constexpr int kFullNumberDigits = 15;
bool IsFullNumberText(const std::string& text);

// For a key or a paste that would make such a number break those rules:
// beeps and shows "INPUT ERROR\r\r" followed by kFullNumberSentence.
inline constexpr const char* kFullNumberSentence =
    "A number takes digits, one decimal point, a minus sign in front and at most 15 "
    "significant digits.";
void RefuseFullNumber(UserMessages& messages);

// Lenient parse. Blanks are skipped wherever they stand; '-' only as the
// very first character; '.' or ',' is the decimal separator. Empty text,
// blanks only and a lone "-" give 0 without a fault. On a fault sets
// InputError, shows "There is an invalid data entry, which will be
// highlighted once you click 'OK', please re-enter." and gives 0 (a second
// separator keeps the value read before it). Digits are accumulated in
// double precision; a number too large for a double is a fault as well.
double ParseNumber(const std::string& text, UserMessages& messages);

// Strict parse used when an analysis starts; label names the field in the
// messages. Empty text: InputError, "INPUT ERROR\r\r(  <label>  )\r\r
// Data have not been entered in this field.", result 0. Otherwise as
// ParseNumber, except that only '.' is a decimal separator; a fault shows
// "INPUT ERROR\r(  <label>  <text>  )\r\rEnter numeric data only.", the text
// as DisplayText quotes it (at most 40 characters, control characters
// escaped).
double ParseFieldValue(const std::string& text, const std::string& label, UserMessages& messages);

// Range checks: true when the value passes; otherwise they show
// "INPUT ERROR\r(  <label>  <value %3.3f>  )\r<sentence>" and return false.
//   CheckSDPositive      value > 0
//   CheckPredictorCount  a whole number from 1 to 5
//   CheckSampleSize      a whole number above 2
bool CheckSDPositive(const std::string& label, double value, UserMessages& messages);
bool CheckPredictorCount(const std::string& label, double value, UserMessages& messages);
bool CheckSampleSize(const std::string& label, double value, UserMessages& messages);

// The range checks' message, for checks of other fields in the same style:
// "INPUT ERROR\r(  <label>  <value %3.3f>  )\r<sentence>".
std::string RangeMessage(const std::string& label, double value, const char* sentence);

// The text followed by blanks up to width characters (UTF-8 characters,
// not bytes); a text of width characters or more is returned unchanged.
std::string PadRight(const std::string& text, int width);

// Whole-number conversion of the k box's text: blanks (code 32) before the
// digits and one '-' directly in front of them are accepted; anything else
// (empty text, '+', a decimal separator, a blank after or between the
// digits, a value outside int) fails with std::nullopt. Shows nothing: the
// caller words the report of a failure.
std::optional<int> ConvertWholeNumber(const std::string& text);
