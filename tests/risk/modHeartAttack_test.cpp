/*
 * Exercises RiskSession through whole passes and through edge cases of its step sequence, then
 * checks the RiskTables shapes, checkedAdd and ageFromText. A session is driven by Start, then one
 * NextQuestion that only shows question 1, then one NextQuestion per answer. Each call returns a
 * RiskStep variant holding either the next RiskQuestion or the final RiskResult, and Points and
 * QuestionIndex report the state between calls.
 */
#include "risk/modHeartAttack.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace modHeartAttack;

namespace {

const std::string Prefix = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

// Runs a whole pass: Start, question 1, then the six answers. Returns the result sentence.
std::string runPass(RiskSession& session, Int16 age, Sex sex, const std::vector<int>& answers) {
    session.Start(age, sex);
    session.NextQuestion(-1);
    RiskStep step;
    for (int answer : answers) {
        step = session.NextQuestion(answer);
    }
    return std::get<RiskResult>(step).ResultText;
}

// One parameter set for WholePass: the inputs of a pass, its expected total and the percent text
// placed into the sentence.
struct Pass {
    const char* name;
    Int16 age;
    Sex sex;
    std::vector<int> answers; // indexes into each question's choices
    Int16 points;
    std::string percent;
};

class WholePass : public testing::TestWithParam<Pass> {};

// Worked case Male50: age 50 gives 10, smoker 4, systolic "130" 2, cholesterol "220" 2 and HDL
// "39" 2, which makes 20 points and the 18 % row.
TEST_P(WholePass, ScoresAndSentence) {
    const Pass& pass = GetParam();
    RiskSession session;
    EXPECT_EQ(runPass(session, pass.age, pass.sex, pass.answers), Prefix + pass.percent + " %");
    EXPECT_EQ(session.Points(), pass.points);
    EXPECT_EQ(session.QuestionIndex(), 6);
}

// Answer indexes: yes/no 0 = Yes, 1 = No. Systolic 5 = "130", 3 = "113", 9 = "173", 10 = "186".
// Cholesterol 6 = "220", 5 = "200", 4 = "183", 10 = "316", 11 = "331". HDL 6 = "39", 5 = "36",
// 8 = "47", 1 = "25", 14 = "81", 15 = "88".
INSTANTIATE_TEST_SUITE_P(
    RiskSession, WholePass,
    testing::Values(
        Pass{"Male50", 50, Sex::Male, {0, 1, 5, 6, 6, 1}, 20, "18"},
        Pass{"Female45", 45, Sex::Female, {1, 0, 5, 5, 5, 1}, 16, "12"},
        Pass{"Female60", 60, Sex::Female, {0, 0, 3, 4, 8, 1}, 19, "16"},
        Pass{"NegativeTotalIsOnePercent", 30, Sex::Female, {1, 1, 0, 0, 0, 1}, -12, "1"},
        Pass{"TotalOfTwoIsFirstRow", 35, Sex::Male, {1, 1, 0, 0, 0, 1}, 2, "2"},
        Pass{"TotalOfOne", 31, Sex::Male, {1, 1, 0, 0, 6, 1}, 1, "1"},
        Pass{"TotalOf22", 60, Sex::Male, {0, 0, 0, 0, 7, 1}, 22, "21"},
        Pass{"TotalOf32IsLastRow", 66, Sex::Male, {0, 0, 0, 0, 0, 0}, 32, "42"},
        Pass{"AboveTheTable", 74, Sex::Male, {0, 0, 9, 10, 1, 0}, 56, "more than 42"},
        Pass{"DecidedEntries", 40, Sex::Male, {1, 1, 10, 11, 14, 1}, 5 + 9 + 7 - 6, "10"},
        Pass{"DecidedHdl88", 40, Sex::Male, {1, 1, 0, 0, 15, 1}, 5 - 7, "1"}),
    [](const testing::TestParamInfo<Pass>& info) { return info.param.name; });

// The argument of the first call after Start is ignored. 7 is no valid choice, yet question 1
// shows with choice 0 preselected, nothing is scored and the index reads 1.
TEST(RiskSession, FirstPressShowsQuestionOneAndScoresNothing) {
    RiskSession session;
    session.Start(50, Sex::Male);
    const auto step = session.NextQuestion(7);
    const auto& question = std::get<RiskQuestion>(step);
    EXPECT_EQ(question.QuestionCaption, "Question 1 of 6");
    EXPECT_EQ(question.QuestionText, "1. Are you a smoker?");
    EXPECT_EQ(question.Choices, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(question.SelectedIndex, 0);
    EXPECT_EQ(session.Points(), 0);
    EXPECT_EQ(session.QuestionIndex(), 1);
}

// Index 1 is "No" on every yes/no question and the second band on the others, so it is never out
// of range; the first choice, "Yes" or "0", tells the two kinds apart.
TEST(RiskSession, EachQuestionComesWithItsChoices) {
    RiskSession session;
    session.Start(50, Sex::Male);
    const std::vector<std::size_t> choiceCounts{2, 2, 11, 12, 16, 2};
    for (int n = 1; n <= 6; ++n) {
        const auto question = std::get<RiskQuestion>(session.NextQuestion(1));
        EXPECT_EQ(question.QuestionCaption, "Question " + std::to_string(n) + " of 6");
        EXPECT_EQ(question.QuestionText,
                  RiskTables::Questions[static_cast<std::size_t>(n - 1)].Text);
        EXPECT_EQ(question.Choices.size(), choiceCounts[n - 1]);
        EXPECT_EQ(question.Choices.front(), n <= 2 || n == 6 ? "Yes" : "0");
    }
}

// The expected totals, 3 and 6 rather than 13 and 12, show that a 50-year-old's age points are not
// yet in Points() after question 2.
TEST(RiskSession, DiabeticYesDependsOnSex) {
    for (const auto& [sex, points] : {std::pair{Sex::Male, 3}, std::pair{Sex::Female, 6}}) {
        RiskSession session;
        session.Start(50, sex);
        session.NextQuestion(0);
        session.NextQuestion(1); // smoker: No
        session.NextQuestion(0); // diabetic: Yes
        EXPECT_EQ(session.Points(), points) << (sex == Sex::Male ? "male" : "female");
    }
}

// A second Start must reset the total and the index to 0, so the first pass's 56 points cannot
// reach the next result.
TEST(RiskSession, SecondStartForgetsTheFirstPass) {
    RiskSession session;
    runPass(session, 74, Sex::Male, {0, 0, 9, 10, 1, 0});
    session.Start(30, Sex::Female);
    EXPECT_EQ(session.Points(), 0);
    EXPECT_EQ(session.QuestionIndex(), 0);
    EXPECT_EQ(std::get<RiskQuestion>(session.NextQuestion(0)).QuestionCaption, "Question 1 of 6");
    EXPECT_EQ(runPass(session, 30, Sex::Female, {1, 1, 0, 0, 0, 1}), Prefix + "1 %");
}

// Once the result is shown, any further call returns the same sentence, whatever its argument, and
// leaves the total and the index alone.
TEST(RiskSession, PressAfterTheResultChangesNothing) {
    RiskSession session;
    const auto sentence = runPass(session, 50, Sex::Male, {0, 1, 5, 6, 6, 0});
    const auto points = session.Points();
    for (int answer : {0, 0, -1}) {
        EXPECT_EQ(std::get<RiskResult>(session.NextQuestion(answer)).ResultText, sentence);
    }
    EXPECT_EQ(session.Points(), points);
    EXPECT_EQ(session.QuestionIndex(), 6);
}

// An index outside a banded question's choices throws std::out_of_range, with a message naming the
// index, and leaves the points and the question index untouched, so the question can be answered
// again. c.question calls of NextQuestion(0) bring that question on show.
TEST(RiskSession, BandedIndexOutsideItsListIsRefused) {
    struct Case {
        int question; // the banded question on show
        int index;
    };
    for (const Case c : {Case{3, 11}, Case{3, -1}, Case{4, 12}, Case{5, 16}, Case{5, -5}}) {
        RiskSession session;
        session.Start(50, Sex::Male);
        for (int n = 0; n < c.question; ++n) {
            session.NextQuestion(0);
        }
        const auto points = session.Points();
        try {
            session.NextQuestion(c.index);
            ADD_FAILURE() << "question " << c.question << " took index " << c.index;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find(std::to_string(c.index)), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(session.Points(), points);
        EXPECT_EQ(session.QuestionIndex(), c.question);
    }
}

// Only index 0 counts as Yes, so a man of 40 scores his 5 age points alone and gets 3 %.
TEST(RiskSession, YesNoQuestionsCountOnlyIndexZeroAsYes) {
    for (int index : {1, -1, 5, 1000}) {
        RiskSession session;
        EXPECT_EQ(runPass(session, 40, Sex::Male, {index, index, 0, 0, 0, index}), Prefix + "3 %")
            << index;
    }
}

// The rows must run 2, 3, ... 32 with no gap or repeat; the final check catches a table that ends
// early.
TEST(RiskTables, PointsToPercentCoversEveryTotalFromTwoTo32InOrder) {
    Int16 expected = 2;
    for (const auto& row : RiskTables::RiskByPoints) {
        EXPECT_EQ(row.points, expected++);
    }
    EXPECT_EQ(expected, 33);
}

TEST(RiskTables, EachQuestionScoresEitherBandsOrYes) {
    // A banded question has a points entry for each choice; a yes/no question offers "Yes" and
    // "No" and scores only its "Yes".
    for (const auto& question : RiskTables::Questions) {
        if (question.Points.empty()) {
            EXPECT_EQ(
                std::vector<std::string_view>(question.Choices.begin(), question.Choices.end()),
                (std::vector<std::string_view>{"Yes", "No"}))
                << question.Text;
        } else {
            EXPECT_EQ(question.Points.size(), question.Choices.size()) << question.Text;
            EXPECT_EQ(question.Yes.Male, 0) << question.Text;
            EXPECT_EQ(question.Yes.Female, 0) << question.Text;
        }
    }
}

// Ages index the tables from 30. The cases are the two ends and the places where a run of equal
// points starts or ends, for example the woman's step from 9 to 10 at 61.
TEST(RiskTables, AgePointsAtTheEdgesAndTurns) {
    struct Case {
        int age;
        Int16 male;
        Int16 female;
    };
    for (const auto c : {Case{30, -2, -12}, Case{40, 5, 0}, Case{55, 12, 8}, Case{60, 14, 9},
                         Case{61, 14, 10}, Case{67, 16, 10}, Case{68, 17, 11}, Case{74, 19, 11}}) {
        EXPECT_EQ(RiskTables::MaleAgePoints[c.age - 30], c.male) << c.age;
        EXPECT_EQ(RiskTables::FemaleAgePoints[c.age - 30], c.female) << c.age;
    }
}

// The sum must stay within the signed 16-bit range, -32768 to 32767, and one step past either end
// throws std::overflow_error.
TEST(checkedAdd, RefusesToLeaveSixteenBits) {
    EXPECT_EQ(checkedAdd(32766, 1), 32767);
    EXPECT_EQ(checkedAdd(-32767, -1), -32768);
    EXPECT_THROW(checkedAdd(32767, 1), std::overflow_error);
    EXPECT_THROW(checkedAdd(-32768, -1), std::overflow_error);
}

// Only ASCII digits are taken, with no sign, blank or NUL, and only values from 30 to 74 are
// accepted. Any number of leading zeros is allowed, so the value must be kept without wrapping, as
// the 2^32 + 45 and 5000-nines cases check.
TEST(ageFromText, AcceptsOnlyAsciiDigitsWithAValueInRange) {
    struct Case {
        std::string text;
        std::optional<Int16> age;
    };
    const std::string zeros(1000, '0');
    for (const auto& c : {
             Case{"30", 30}, Case{"74", 74}, Case{"045", 45}, Case{zeros + "45", 45},
             Case{"", std::nullopt}, Case{"29", std::nullopt}, Case{"75", std::nullopt},
             Case{zeros, std::nullopt},
             // 2^32 + 45: a value kept in 32 bits would wrap round to 45.
             Case{"4294967341", std::nullopt}, Case{std::string(5000, '9'), std::nullopt},
             Case{"45 ", std::nullopt}, Case{"4 5", std::nullopt}, Case{"+45", std::nullopt},
             Case{"-45", std::nullopt}, Case{std::string("45\0", 3), std::nullopt},
             Case{"\xD9\xA4\xD9\xA5", std::nullopt},         // Arabic-Indic four five
             Case{"\xEF\xBC\x94\xEF\xBC\x95", std::nullopt}, // full-width four five
         }) {
        // Only the first 20 characters are printed, so the long cases stay readable.
        EXPECT_EQ(ageFromText(c.text), c.age) << c.text.substr(0, 20);
    }
}

} // namespace
