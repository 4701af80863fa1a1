// The heart-attack risk questionnaire: its fixed tables and the engine that steps through it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace modHeartAttack {

// Every score, age, index and percentage of the questionnaire is a signed 16-bit number.
using Int16 = std::int16_t;

struct PointsRow {
    Int16 points;
    Int16 percent;
};

// The points of "Yes" to a yes/no question, for a man and for anyone else.
struct YesPoints {
    Int16 Male = 0;
    Int16 Female = 0;
};

// One question of the questionnaire.
struct Question {
    std::string_view Text;
    std::span<const std::string_view> Choices;
    // A banded question's points, one for each choice; empty for a yes/no question.
    std::span<const Int16> Points;
    // A yes/no question's points for "Yes"; "No" carries none.
    YesPoints Yes;
};

// The fixed content of the questionnaire. Entry i of a banded choice list and entry i of its
// points table belong together.
struct RiskTables {
    static constexpr int QuestionCount = 6;
    static constexpr int FirstAge = 30;
    static constexpr int LastAge = 74;

    static constexpr std::array<std::string_view, 2> SmokerChoices{"Yes", "No"};
    static constexpr std::array<std::string_view, 2> DiabeticChoices{"Yes", "No"};
    static constexpr std::array<std::string_view, 2> LvhChoices{"Yes", "No"};

    static constexpr std::array<std::string_view, 11> SystolicChoices{
        "0", "98", "105", "113", "121", "130", "140", "150", "161", "173", "186"};
    static constexpr std::array<Int16, 11> SystolicPoints{0, -2, -1, 0, 1, 2, 3, 4, 5, 8, 9};

    static constexpr std::array<std::string_view, 12> CholesterolChoices{
        "0", "139", "152", "167", "183", "200", "220", "240", "263", "289", "316", "331"};
    static constexpr std::array<Int16, 12> CholesterolPoints{0, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7};

    static constexpr std::array<std::string_view, 16> HdlChoices{"0",  "25", "27", "30", "33", "36",
                                                                 "39", "43", "47", "51", "58", "61",
                                                                 "67", "74", "81", "88"};
    static constexpr std::array<Int16, 16> HdlPoints{0, 7,  6,  5,  4,  3,  2,  1,
                                                     0, -1, -2, -3, -4, -5, -6, -7};

    // The six questions in the order they are asked: text, choices, and what the chosen answer
    // scores. A banded question's answer scores the entry of its points table at the index of the
    // chosen choice; a yes/no question's answer scores its "Yes" points for index 0 and nothing
    // for any other index.
    static constexpr std::array<Question, QuestionCount> Questions{{
        {"1. Are you a smoker?", SmokerChoices, {}, {4, 4}},
        {"2. Are you a diabetic?", DiabeticChoices, {}, {3, 6}},
        {"3. What is your systolic blood pressure?", SystolicChoices, SystolicPoints, {}},
        {"4. What is your total Cholesterol value?", CholesterolChoices, CholesterolPoints, {}},
        {"5. What is your HDL Cholesterol (High Density Lipoprotein) value?",
         HdlChoices,
         HdlPoints,
         {}},
        {"6. Does your doctor think that you suffer from left ventricular hypertrophy?",
         LvhChoices,
         {},
         {9, 9}},
    }};

    // Index = age - 30, for ages 30 to 74.
    static constexpr std::array<Int16, 45> MaleAgePoints{
        -2, -1, 0,  0,  1,  2,  2,  3,  3,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10, 11,
        11, 11, 12, 12, 13, 13, 13, 14, 14, 15, 15, 15, 16, 16, 16, 17, 17, 17, 18, 18, 18, 19};
    static constexpr std::array<Int16, 45> FemaleAgePoints{
        -12, -11, -9, -8, -6, -5, -4, -3, -2, -1, 0,  1,  2,  2,  3,  4,  4,  5,  5,  6,  6,  7, 7,
        8,   8,   8,  9,  9,  9,  9,  9,  10, 10, 10, 10, 10, 10, 10, 11, 11, 11, 11, 11, 11, 11};

    // Point totals from 2 to 32 and their ten-year risk in percent.
    static constexpr std::array<PointsRow, 31> RiskByPoints{{
        {2, 2},   {3, 2},   {4, 2},   {5, 3},   {6, 3},   {7, 4},   {8, 4},   {9, 5},
        {10, 6},  {11, 6},  {12, 7},  {13, 8},  {14, 9},  {15, 10}, {16, 12}, {17, 13},
        {18, 14}, {19, 16}, {20, 18}, {21, 19}, {22, 21}, {23, 23}, {24, 26}, {25, 27},
        {26, 29}, {27, 31}, {28, 33}, {29, 36}, {30, 38}, {31, 40}, {32, 42},
    }};
};

// The sex the age and some answers are scored for.
enum class Sex { Male, Female };

// One question to show: its counter caption, its text and its answer choices.
struct RiskQuestion {
    std::string QuestionCaption;
    std::string QuestionText;
    std::vector<std::string> Choices;
    int SelectedIndex = 0;
};

// The outcome of a finished pass.
struct RiskResult {
    std::string ResultText;
};

// What one press of Next Question hands to the window.
using RiskStep = std::variant<RiskQuestion, RiskResult>;

// One pass through the questionnaire. Start() begins a pass; each NextQuestion() scores the
// answer to the question on show and returns the next question, or the result after the sixth.
class RiskSession {
public:
    void Start(Int16 age, modHeartAttack::Sex sex);

    // selectedIndex is the index of the chosen answer, -1 when none is chosen. A banded answer
    // outside its choice list throws std::out_of_range and leaves the session as it was.
    RiskStep NextQuestion(int selectedIndex);

    Int16 Age() const { return age_; }
    modHeartAttack::Sex Sex() const { return sex_; }
    Int16 QuestionIndex() const { return questionIndex_; }
    Int16 Points() const { return points_; }

private:
    bool isMale() const { return sex_ == Sex::Male; }
    void add(Int16 points);
    RiskResult finish(int selectedIndex);

    Int16 age_ = 0;
    modHeartAttack::Sex sex_ = Sex::Male;
    Int16 questionIndex_ = 0;
    Int16 points_ = 0;
    bool finished_ = false;
    RiskResult result_;
};

// The sentence shown for a point total.
std::string resultSentence(Int16 points);

// The age in the main window's age box, from its UTF-8 text: accepted only when the text is
// nothing but ASCII digits (leading zeros allowed) with a value from FirstAge to LastAge. Empty
// text, any other character (blanks, signs, other scripts' digits, pasted junk) and a value out
// of range, however many digits it has, are refused.
std::optional<Int16> ageFromText(std::string_view utf8);

// a + b, or std::overflow_error when the sum leaves the signed 16-bit range.
Int16 checkedAdd(Int16 a, Int16 b);

} // namespace modHeartAttack
