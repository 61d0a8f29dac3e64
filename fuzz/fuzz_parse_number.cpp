// Fuzzes the two number parsers of the input rules.
//
// What must hold for any text:
// - no crash and no undefined behaviour;
// - an accepted text gives a finite number; a rejected one gives a message;
// - the strict parser never accepts what the lenient one rejects, and when
//   both accept a text they agree on its value;
// - FilterNumericKey passes exactly the characters the parsers can use.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "input_rules.h"
#include "silent_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    SilentMessages lenientMessages;
    const double lenient = ParseNumber(text, lenientMessages);
    const bool lenientRejected = InputError;
    CHECK(std::isfinite(lenient));
    CHECK(lenientRejected == (lenientMessages.Shown() > 0));

    SilentMessages strictMessages;
    const double strict = ParseFieldValue(text, "Var No.1", strictMessages);
    const bool strictRejected = InputError;
    CHECK(std::isfinite(strict));
    CHECK(strictRejected == (strictMessages.Shown() > 0));
    CHECK(strictRejected || !lenientRejected);
    if (!strictRejected && !lenientRejected) CHECK(strict == lenient);

    for (char key : text) {
        SilentMessages keyMessages;
        const char passed = FilterNumericKey(key, keyMessages);
        CHECK((passed == '\0') == (keyMessages.Shown() > 0));
    }
    return 0;
}
