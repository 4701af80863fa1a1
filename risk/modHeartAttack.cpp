/*
 * Runs the risk questionnaire: each RiskSession::NextQuestion call scores the answer on show and
 * returns the next question from RiskTables, or the result after the last one. Points are summed
 * by sex with checkedAdd, the age's points are added, and the total picks the percentage in the
 * result sentence. Start must come first and may be called again to begin anew.
 */
#include "risk/modHeartAttack.h"

#include <limits>
#include <span>
#include <stdexcept>

namespace modHeartAttack {
namespace {

constexpr int Yes = 0;

constexpr std::string_view ResultPrefix =
    "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

// Question n, counted from 1.
const Question& question(int n) {
    // n must lie from 1 to QuestionCount; the session's callers keep it in that range.
    return RiskTables::Questions[static_cast<std::size_t>(n - 1)];
}

RiskQuestion questionStep(int n) {
    const Question& shown = question(n);
    return RiskQuestion{
        "Question " + std::to_string(n) + " of " + std::to_string(RiskTables::QuestionCount),
        std::string(shown.Text),
        std::vector<std::string>(shown.Choices.begin(), shown.Choices.end()),
        0,
    };
}

// What the answer at selectedIndex to question n scores.
Int16 answerPoints(int n, int selectedIndex, bool male) {
    const Question& answered = question(n);
    // A question without a points list is a yes/no question: choice 0 scores the Yes points for
    // the sex, and any other choice scores nothing.
    if (answered.Points.empty()) {
        return selectedIndex == Yes ? (male ? answered.Yes.Male : answered.Yes.Female) : 0;
    }
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= answered.Points.size()) {
        throw std::out_of_range("answer index " + std::to_string(selectedIndex) +
                                " is outside the " + std::to_string(answered.Points.size()) +
                                " choices of question " + std::to_string(n));
    }
    return answered.Points[static_cast<std::size_t>(selectedIndex)];
}

} // namespace

Int16 checkedAdd(Int16 a, Int16 b) {
    // Added in int and checked before narrowing, so that a sum out of range throws instead of
    // wrapping.
    const int sum = int{a} + int{b};
    if (sum < std::numeric_limits<Int16>::min() || sum > std::numeric_limits<Int16>::max()) {
        throw std::overflow_error("16-bit addition out of range");
    }
    return static_cast<Int16>(sum);
}

std::optional<Int16> ageFromText(std::string_view utf8) {
    int value = 0;
    for (const char c : utf8) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Once past the last age the value can only grow: stop adding digits, so that text of any
        // length cannot overflow, but keep checking that the rest are digits.
        if (value <= RiskTables::LastAge) {
            value = value * 10 + (c - '0');
        }
    }
    // Leading zeros are accepted, so "045" gives 45 before this range check.
    if (utf8.empty() || value < RiskTables::FirstAge || value > RiskTables::LastAge) {
        return std::nullopt;
    }
    return static_cast<Int16>(value);
}

std::string resultSentence(Int16 points) {
    std::string percent;
    // Below the lowest row the risk reads "1", above the highest it reads "more than" that row's
    // percent, and otherwise it is the percent of the row with exactly these points.
    if (points < RiskTables::RiskByPoints.front().points) {
        percent = "1";
    } else if (points > RiskTables::RiskByPoints.back().points) {
        percent = "more than " + std::to_string(RiskTables::RiskByPoints.back().percent);
    } else {
        for (const auto& row : RiskTables::RiskByPoints) {
            if (row.points == points) {
                percent = std::to_string(row.percent);
                break;
            }
        }
    }
    return std::string(ResultPrefix) + percent + " %";
}

void RiskSession::Start(Int16 age, modHeartAttack::Sex sex) {
    age_ = age;
    sex_ = sex;
    questionIndex_ = 0;
    // Every field is reset, so a finished session can be started again.
    points_ = 0;
    finished_ = false;
    result_ = {};
}

void RiskSession::add(Int16 points) {
    points_ = checkedAdd(points_, points);
}

RiskStep RiskSession::NextQuestion(int selectedIndex) {
    if (finished_) {
        // The result is on show already; a further press changes nothing.
        return result_;
    }
    // The last question is scored inside finish on the call after it is shown: with a
    // QuestionCount of 3, for instance, calls one to three show questions 1 to 3, and the fourth
    // call finishes.
    if (questionIndex_ == RiskTables::QuestionCount) {
        return finish(selectedIndex);
    }
    // The first call has no answer yet and only shows question 1.
    if (questionIndex_ > 0) {
        add(answerPoints(questionIndex_, selectedIndex, isMale()));
    }
    questionIndex_ = checkedAdd(questionIndex_, 1);
    return questionStep(questionIndex_);
}

RiskResult RiskSession::finish(int selectedIndex) {
    Int16 total =
        checkedAdd(points_, answerPoints(RiskTables::QuestionCount, selectedIndex, isMale()));
    // An age outside the table adds no age points; FirstAge takes the table's first entry.
    if (age_ >= RiskTables::FirstAge && age_ <= RiskTables::LastAge) {
        const auto& agePoints = isMale() ? RiskTables::MaleAgePoints : RiskTables::FemaleAgePoints;
        total = checkedAdd(total, agePoints[static_cast<std::size_t>(age_ - RiskTables::FirstAge)]);
    }
    points_ = total;
    finished_ = true;
    // Kept so that any later call returns this same result.
    result_ = RiskResult{resultSentence(points_)};
    return result_;
}

} // namespace modHeartAttack
