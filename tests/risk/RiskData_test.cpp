// The scoring data, copied here by hand from the published point worksheet and checked through
// the engine's public interface only, so that any reshaping of the engine's tables that changes a
// single text or number fails here. Never fill these tables from the engine's own arrays.
#include "risk/modHeartAttack.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace modHeartAttack;

namespace {

// Every result sentence starts with this text; the tests append the percent and " %".
const std::string Prefix = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

// Yes/no answers are choice indexes: "Yes" is the first choice and "No" the second.
constexpr int Yes = 0;
constexpr int No = 1;

struct AgeRow {
    int age;
    int male;
    int female;
};

// One row per year from 30 to 74, so a row's index is its age minus 30.
constexpr std::array<AgeRow, 45> AgePoints{{
    {30, -2, -12}, {31, -1, -11}, {32, 0, -9},  {33, 0, -8},  {34, 1, -6},  {35, 2, -5},
    {36, 2, -4},   {37, 3, -3},   {38, 3, -2},  {39, 4, -1},  {40, 5, 0},   {41, 5, 1},
    {42, 6, 2},    {43, 6, 2},    {44, 7, 3},   {45, 7, 4},   {46, 8, 4},   {47, 8, 5},
    {48, 9, 5},    {49, 9, 6},    {50, 10, 6},  {51, 10, 7},  {52, 11, 7},  {53, 11, 8},
    {54, 11, 8},   {55, 12, 8},   {56, 12, 9},  {57, 13, 9},  {58, 13, 9},  {59, 13, 9},
    {60, 14, 9},   {61, 14, 10},  {62, 15, 10}, {63, 15, 10}, {64, 15, 10}, {65, 16, 10},
    {66, 16, 10},  {67, 16, 10},  {68, 17, 11}, {69, 17, 11}, {70, 17, 11}, {71, 18, 11},
    {72, 18, 11},  {73, 18, 11},  {74, 19, 11},
}};

struct PercentRow {
    int points;
    int percent;
};

// 22 points has no row in the worksheet; 21 % lies between its neighbours' 19 and 23.
constexpr std::array<PercentRow, 31> RiskByPoints{{
    {2, 2},   {3, 2},   {4, 2},   {5, 3},   {6, 3},   {7, 4},   {8, 4},   {9, 5},
    {10, 6},  {11, 6},  {12, 7},  {13, 8},  {14, 9},  {15, 10}, {16, 12}, {17, 13},
    {18, 14}, {19, 16}, {20, 18}, {21, 19}, {22, 21}, {23, 23}, {24, 26}, {25, 27},
    {26, 29}, {27, 31}, {28, 33}, {29, 36}, {30, 38}, {31, 40}, {32, 42},
}};

// One choice of a banded question: the text the engine must show and the points it must score.
struct Band {
    const char* choice;
    int points;
};

// A question answered by picking one of its bands; number is its place among the six, so a pass
// knows at which step to pick the band under test.
struct BandedQuestion {
    const char* table;
    int number; // 3 to 5
    std::vector<Band> bands;
};

// The last entries of systolic and cholesterol and the last two of HDL continue the run of their
// neighbours: 186 -> 9, 331 -> 7, 81 -> -6, 88 -> -7.
const std::array<BandedQuestion, 3> BandedQuestions{{
    {"systolic",
     3,
     {{"0", 0},
      {"98", -2},
      {"105", -1},
      {"113", 0},
      {"121", 1},
      {"130", 2},
      {"140", 3},
      {"150", 4},
      {"161", 5},
      {"173", 8},
      {"186", 9}}},
    {"cholesterol",
     4,
     {{"0", 0},
      {"139", -3},
      {"152", -2},
      {"167", -1},
      {"183", 0},
      {"200", 1},
      {"220", 2},
      {"240", 3},
      {"263", 4},
      {"289", 5},
      {"316", 6},
      {"331", 7}}},
    {"HDL",
     5,
     {{"0", 0},
      {"25", 7},
      {"27", 6},
      {"30", 5},
      {"33", 4},
      {"36", 3},
      {"39", 2},
      {"43", 1},
      {"47", 0},
      {"51", -1},
      {"58", -2},
      {"61", -3},
      {"67", -4},
      {"74", -5},
      {"81", -6},
      {"88", -7}}},
}};

// The expected text of each question, with index 0 holding question 1.
const std::array<const char*, 6> QuestionTexts{
    "1. Are you a smoker?",
    "2. Are you a diabetic?",
    "3. What is your systolic blood pressure?",
    "4. What is your total Cholesterol value?",
    "5. What is your HDL Cholesterol (High Density Lipoprotein) value?",
    "6. Does your doctor think that you suffer from left ventricular hypertrophy?",
};

// The answers of a pass that scores nothing but the age: every yes/no question "No", every banded
// question its first entry "0".
constexpr std::array<int, 6> NothingButAge{No, No, 0, 0, 0, No};

// Ages whose points are 0: a man of 32, a woman of 40.
constexpr int MaleZeroAge = 32;
constexpr int FemaleZeroAge = 40;

struct Outcome {
    int points;
    std::string sentence;
};

// Plays one whole pass on a fresh session: Start, then a first NextQuestion that only brings up
// question 1 and scores nothing, then one call per answer. The step after the sixth answer must be
// a RiskResult, or std::get throws std::bad_variant_access and the test fails.
Outcome runPass(int age, Sex sex, const std::array<int, 6>& answers) {
    RiskSession session;
    session.Start(static_cast<Int16>(age), sex);
    session.NextQuestion(-1);
    RiskStep step;
    for (const int answer : answers) {
        step = session.NextQuestion(answer);
    }
    return {session.Points(), std::get<RiskResult>(step).ResultText};
}

// With nothing else scored, the total is exactly the age points, so every row is checked for both
// sexes; for example, a man of 50 must total 10 and a woman of 50 must total 6.
TEST(RiskData, AgePointsOfEachSex) {
    for (const auto& row : AgePoints) {
        EXPECT_EQ(runPass(row.age, Sex::Male, NothingButAge).points, row.male)
            << "MaleAgePoints, age " << row.age;
        EXPECT_EQ(runPass(row.age, Sex::Female, NothingButAge).points, row.female)
            << "FemaleAgePoints, age " << row.age;
    }
}

// For each percent row, finds the first script and male age whose points add up to the row's
// total, runs that single pass and compares its sentence.
TEST(RiskData, EveryRowOfPointsToPercent) {
    // A man's age alone reaches every total from -2 to 19; "Yes" to left ventricular hypertrophy
    // (9) and to smoking (4) take a pass up to 32.
    struct Script {
        int extra;
        std::array<int, 6> answers;
    };
    const std::array<Script, 3> scripts{{
        {0, NothingButAge},
        {9, {No, No, 0, 0, 0, Yes}},
        {13, {Yes, No, 0, 0, 0, Yes}},
    }};
    for (const auto& row : RiskByPoints) {
        bool reached = false;
        for (const auto& script : scripts) {
            for (const auto& age : AgePoints) {
                // Once a row is reached, the rest are skipped, so each row is run by one pass. For
                // example, 25 points is out of reach of the first script, whose maximum is 19, and
                // is first met by the second script with a man of 65, 16 + 9.
                if (reached || age.male + script.extra != row.points) {
                    continue;
                }
                reached = true;
                const auto outcome = runPass(age.age, Sex::Male, script.answers);
                // ASSERT, because with a wrong total the sentence check would be testing a
                // different row.
                ASSERT_EQ(outcome.points, row.points) << "man of " << age.age;
                EXPECT_EQ(outcome.sentence, Prefix + std::to_string(row.percent) + " %")
                    << "RiskByPoints, row for " << row.points << " points";
            }
        }
        // Fails for any total beyond 19 + 13 = 32, the most that these scripts can reach.
        EXPECT_TRUE(reached) << "no pass reaches " << row.points << " points";
    }
}

TEST(RiskData, TotalsOutsideTheTable) {
    // Below 2 points the risk is 1 %; above 32 it is given as more than the last row's 42 %.
    EXPECT_EQ(runPass(31, Sex::Male, NothingButAge).sentence, Prefix + "1 %");
    // A woman of 30 scores -12 here, so totals well below zero also give 1 %.
    EXPECT_EQ(runPass(30, Sex::Female, NothingButAge).sentence, Prefix + "1 %");
    // A man of 74 who smokes, is diabetic and has left ventricular hypertrophy: 19 + 4 + 3 + 9 =
    // 35 points, past the last row.
    EXPECT_EQ(runPass(74, Sex::Male, {Yes, Yes, 0, 0, 0, Yes}).sentence, Prefix + "more than 42 %");
}

// For each band, answers its question with the band's index and every other question as in
// NothingButAge. A woman of 40 scores 0 for her age, so the total is the band's points alone; the
// choice text on show is checked on the way.
TEST(RiskData, EveryBandOfTheBandedQuestions) {
    for (const auto& question : BandedQuestions) {
        for (std::size_t index = 0; index < question.bands.size(); ++index) {
            const Band& band = question.bands[index];
            RiskSession session;
            session.Start(FemaleZeroAge, Sex::Female);
            // This call only brings up question 1; each later call answers the question on show
            // and returns the next step.
            RiskStep step = session.NextQuestion(-1);
            for (int number = 1; number <= 6; ++number) {
                if (number == question.number) {
                    const auto& choices = std::get<RiskQuestion>(step).Choices;
                    ASSERT_EQ(choices.size(), question.bands.size()) << question.table;
                    EXPECT_EQ(choices[index], band.choice) << question.table << " choice " << index;
                    step = session.NextQuestion(static_cast<int>(index));
                } else {
                    step = session.NextQuestion(NothingButAge[number - 1]);
                }
            }
            EXPECT_EQ(session.Points(), band.points)
                << question.table << " points, entry " << index << " (\"" << band.choice << "\")";
        }
    }
}

// Answers one yes/no question "Yes" at the zero-point age of the sex, so the total is that
// answer's points alone; only diabetes differs between the sexes, 3 against 6.
TEST(RiskData, YesNoQuestions) {
    struct Case {
        const char* question;
        int number; // 1, 2 or 6
        Sex sex;
        int points;
    };
    for (const auto& c : {Case{"smoker", 1, Sex::Male, 4}, Case{"smoker", 1, Sex::Female, 4},
                          Case{"diabetic", 2, Sex::Male, 3}, Case{"diabetic", 2, Sex::Female, 6},
                          Case{"left ventricular hypertrophy", 6, Sex::Male, 9},
                          Case{"left ventricular hypertrophy", 6, Sex::Female, 9}}) {
        const bool male = c.sex == Sex::Male;
        auto answers = NothingButAge;
        answers[static_cast<std::size_t>(c.number - 1)] = Yes;
        EXPECT_EQ(runPass(male ? MaleZeroAge : FemaleZeroAge, c.sex, answers).points, c.points)
            << c.question << " \"Yes\", " << (male ? "male" : "female");
    }
}

TEST(RiskData, QuestionTextsAndYesNoChoices) {
    RiskSession session;
    session.Start(FemaleZeroAge, Sex::Female);
    for (int number = 1; number <= 6; ++number) {
        // The first call passes -1 and only shows question 1; each later call answers the previous
        // question, hence index number - 2.
        const auto step = session.NextQuestion(number == 1 ? -1 : NothingButAge[number - 2]);
        const auto& question = std::get<RiskQuestion>(step);
        EXPECT_EQ(question.QuestionCaption, "Question " + std::to_string(number) + " of 6");
        EXPECT_EQ(question.QuestionText, QuestionTexts[static_cast<std::size_t>(number - 1)]);
        // The banded questions' choices are checked band by band in EveryBandOfTheBandedQuestions.
        if (number == 1 || number == 2 || number == 6) {
            EXPECT_EQ(question.Choices, (std::vector<std::string>{"Yes", "No"})) << number;
        }
    }
}

} // namespace
