// The SVG writer of the profile's figure: names with XML's special
// characters, control characters and bytes that are not UTF-8 become text
// that every XML reader accepts (checked with xmllint), and the document
// holds one point, one bar and one label per test.

#include "profile_svg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "test_files.h"

namespace {

TEST(ProfileSvg, XmlTextEscapesMarkupAndReplacesWhatIsNoText) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Story recall", "Story recall"},
        {"A&B <x> \"q\" 'a'", "A&amp;B &lt;x&gt; &quot;q&quot; &apos;a&apos;"},
        {"M\xC3\xBCller", "M\xC3\xBCller"},  // UTF-8 kept
        {"bad\xFF", "bad\xEF\xBF\xBD"},      // not UTF-8: U+FFFD
        {std::string("tab\tbell\x07", 9),
         "tab\xEF\xBF\xBD"
         "bell\xEF\xBF\xBD"},
        {"c1\xC2\x85", "c1\xEF\xBF\xBD"},  // a C1 control
    };
    for (const Case& c : cases) EXPECT_EQ(XmlText(c.in), c.out) << c.in;
}

TEST(ProfileSvg, IsWellFormedWithOneMarkPerTest) {
    CaseProfile profile;
    const std::string names[] = {"Fluency & naming <A>",
                                 "Trails \xFF"
                                 "B",
                                 "Memory"};
    for (int i = 0; i < 3; ++i) {
        ProfileRow row;
        row.Name = names[i];
        row.Interval = i == 2 ? IntervalKind::OneSidedLower : IntervalKind::TwoSided;
        row.Direction = ImpairmentDirection::BelowPrediction;
        row.StandardErrorForCase = 10;
        row.ResidualSD = 9.5L;
        row.Case.DF = 40;
        row.Case.ZOP = -2.5L + i;
        row.Case.TValue = row.Case.ZOP * 0.95L;
        row.Case.ZOPLower = row.Case.ZOP - 0.4L;
        row.Case.ZOPUpper = row.Case.ZOP + 0.4L;
        row.Abnormal = i == 0;
        profile.Rows.push_back(row);
    }
    profile.AbnormalCount = 1;
    const std::string svg = ProfileSvg(profile);
    const auto count = [&svg](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t pos = 0; (pos = svg.find(what, pos)) != std::string::npos; ++pos) ++n;
        return n;
    };
    EXPECT_EQ(count("<circle "), 3u);
    // One arrowhead: the one-sided row's open upper end.
    EXPECT_EQ(count("<polygon "), 1u);
    EXPECT_EQ(count(">1  Fluency &amp; naming &lt;A&gt;</text>"), 1u);
    EXPECT_EQ(count("Trails \xEF\xBF\xBD"
                    "B"),
              2u);  // label and description

    if (!std::filesystem::exists("/usr/bin/xmllint"))
        GTEST_SKIP() << "xmllint not installed (scripts/deps.sh installs libxml2-utils)";
    TemporaryFolder folder;
    WriteFile(folder / "profile.svg", svg);
    const ProgramRun lint = RunProgram("/usr/bin/xmllint", {"--noout", folder / "profile.svg"});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    EXPECT_EQ(lint.Err, "");
}

}  // namespace
