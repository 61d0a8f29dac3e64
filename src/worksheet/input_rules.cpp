#include "input_rules.h"

#include <cmath>
#include <limits>

#include "decimal_text.h"
#include "text_encoding.h"
#include "text_format.h"

bool InputError = false;

namespace {

constexpr char kCR = '\r';

// The walk shared by both parsers. Blanks are skipped anywhere; '-' marks
// the number negative only as the very first character; a digit extends
// the integer part (v = 10 v + d) or adds d / 10^j as the j-th decimal.
// These are the worksheet's own key rules, not the decimal notation of
// decimal_text.h (no exponent, blanks anywhere, a comma as separator,
// digits summed in double as they come), so they have their own walk.
struct WalkResult {
    double Value = 0.0;
    bool Fault = false;
};

WalkResult WalkNumber(const std::string& text, bool commaIsSeparator) {
    double v = 0.0;
    double scale = 1.0;  // 10^j for the j-th decimal
    bool negative = false;
    bool inDecimals = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ' ') continue;
        if (ch == '-' && i == 0) {
            negative = true;
        } else if (ch == '.' || (commaIsSeparator && ch == ',')) {
            // A second separator is a fault that keeps the value read so far.
            if (inDecimals) return {negative ? -v : v, true};
            inDecimals = true;
        } else if (ch >= '0' && ch <= '9') {
            const double d = ch - '0';
            if (inDecimals) {
                scale *= 10.0;
                v += d / scale;
            } else {
                v = 10.0 * v + d;
            }
            // A run of digits too long for a double is no usable number.
            if (!std::isfinite(v)) return {0.0, true};
        } else {
            // Any other character, '-' past the first position included.
            return {0.0, true};
        }
    }
    return {negative ? -v : v, false};
}

bool IsWholeNumber(double value) {
    return std::isfinite(value) && std::trunc(value) == value;
}

}  // namespace

std::string RangeMessage(const std::string& label, double value, const char* sentence) {
    return std::string("INPUT ERROR") + kCR + "(  " + label + "  " + FormatFixed(value, 3) + "  )" +
           kCR + sentence;
}

char FilterNumericKey(char key, UserMessages& messages) {
    if (key == ',') return '.';
    if (key == 8 || key == 9 || key == 13 || key == '-' || key == '.' || (key >= '0' && key <= '9'))
        return key;
    messages.Beep();
    messages.ShowWarning(std::string("INPUT ERROR") + kCR + kCR + "Enter numeric data only.");
    return '\0';
}

bool CommaMayGroupThousands(const std::string& text) {
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const auto digits = [&] {
        std::size_t n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
        return n;
    };
    const std::size_t start = i;
    const std::size_t lead = digits();
    if (lead == 0 || lead > 3 || (lead == 1 && text[start] == '0')) return false;
    bool grouped = false;
    while (i < text.size() && text[i] == ',') {
        ++i;
        if (digits() != 3) return false;
        grouped = true;
    }
    if (!grouped) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits();
    }
    return i == text.size();
}

void RefuseAmbiguousComma(const std::string& text, UserMessages& messages) {
    messages.Beep();
    messages.ShowWarning(std::string("INPUT ERROR") + kCR + kCR + "\"" + DisplayText(text) +
                         "\": " + kAmbiguousCommaSentence);
}

std::string LimitToSixCharacters(const std::string& text, UserMessages& messages) {
    if (text.empty()) return text;
    messages.Beep();
    messages.ShowWarning("Maximum length of input is 6 characters.");
    return text.substr(0, 6);
}

bool IsFullNumberText(const std::string& text) {
    bool point = false;
    int significant = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '-' && i == 0) continue;
        if (ch == '.') {
            if (point) return false;
            point = true;
        } else if (ch >= '0' && ch <= '9') {
            if (ch != '0' || significant > 0) ++significant;
        } else {
            return false;
        }
    }
    return significant <= kFullNumberDigits;
}

void RefuseFullNumber(UserMessages& messages) {
    messages.Beep();
    messages.ShowWarning(std::string("INPUT ERROR") + kCR + kCR + kFullNumberSentence);
}

double ParseNumber(const std::string& text, UserMessages& messages) {
    InputError = false;
    const WalkResult walk = WalkNumber(text, true);
    if (walk.Fault) {
        InputError = true;
        messages.ShowWarning(
            "There is an invalid data entry, which will be highlighted once you click 'OK', "
            "please re-enter.");
    }
    return walk.Value;
}

double ParseFieldValue(const std::string& text, const std::string& label, UserMessages& messages) {
    if (text.empty()) {
        InputError = true;
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + kCR + "(  " + label + "  )" + kCR +
                             kCR + "Data have not been entered in this field.");
        return 0.0;
    }
    InputError = false;
    const WalkResult walk = WalkNumber(text, false);
    if (walk.Fault) {
        InputError = true;
        // A long or hostile text is quoted only in part, and safely.
        messages.ShowWarning(std::string("INPUT ERROR") + kCR + "(  " + label + "  " +
                             DisplayText(text) + "  )" + kCR + kCR + "Enter numeric data only.");
    }
    return walk.Value;
}

bool CheckSDPositive(const std::string& label, double value, UserMessages& messages) {
    if (value > 0.0) return true;
    messages.ShowWarning(
        RangeMessage(label, value, "Standard deviations must have a positive value."));
    return false;
}

bool CheckPredictorCount(const std::string& label, double value, UserMessages& messages) {
    if (IsWholeNumber(value) && value >= 1.0 && value < 6.0) return true;
    messages.ShowWarning(
        RangeMessage(label, value, "The value must be a positive integer and be less than 6."));
    return false;
}

bool CheckSampleSize(const std::string& label, double value, UserMessages& messages) {
    if (IsWholeNumber(value) && value > 2.0) return true;
    messages.ShowWarning(
        RangeMessage(label, value, "The value for sample size must be an integer greater than 2."));
    return false;
}

std::string PadRight(const std::string& text, int width) {
    if (width <= 0) return text;
    return PadToCharacters(text, static_cast<std::size_t>(width));
}

// A notation of its own: whole numbers only, as sizing the grid needs,
// where the walk and the decimal notation would also take fractions.
std::optional<int> ConvertWholeNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9') return std::nullopt;
        v = 10 * v + (ch - '0');
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}
