#include "risk/modHeartAttack.h"

#include <limits>
#include <span>
#include <stdexcept>

namespace modHeartAttack {
namespace {

constexpr int Yes = 0;
constexpr int LvhPoints = 9;
constexpr int SmokerPoints = 4;
constexpr int MaleDiabeticPoints = 3;
constexpr int FemaleDiabeticPoints = 6;

constexpr std::string_view ResultPrefix =
    "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

// The choices offered for question n (1 to 6).
std::span<const std::string_view> choicesOf(int question) {
    switch (question) {
    case 1:
        return RiskTables::SmokerChoices;
    case 2:
        return RiskTables::DiabeticChoices;
    case 3:
        return RiskTables::SystolicChoices;
    case 4:
        return RiskTables::CholesterolChoices;
    case 5:
        return RiskTables::HdlChoices;
    default:
        return RiskTables::LvhChoices;
    }
}

RiskQuestion questionStep(int question) {
    const auto choices = choicesOf(question);
    return RiskQuestion{
        "Question " + std::to_string(question) + " of " + std::to_string(RiskTables::QuestionCount),
        std::string(RiskTables::QuestionTexts[question - 1]),
        std::vector<std::string>(choices.begin(), choices.end()),
        0,
    };
}

Int16 bandedPoints(std::span<const Int16> points, int selectedIndex, std::string_view question) {
    if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= points.size()) {
        throw std::out_of_range("answer index " + std::to_string(selectedIndex) +
                                " is outside the choices of the " + std::string(question) +
                                " question");
    }
    return points[static_cast<std::size_t>(selectedIndex)];
}

} // namespace

Int16 CheckedAdd(Int16 a, Int16 b) {
    const int sum = int{a} + int{b};
    if (sum < std::numeric_limits<Int16>::min() || sum > std::numeric_limits<Int16>::max()) {
        throw std::overflow_error("16-bit addition out of range");
    }
    return static_cast<Int16>(sum);
}

std::optional<Int16> AgeFromText(std::string_view utf8) {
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
    if (utf8.empty() || value < RiskTables::FirstAge || value > RiskTables::LastAge) {
        return std::nullopt;
    }
    return static_cast<Int16>(value);
}

std::string ResultSentence(Int16 points) {
    std::string percent;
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

void RiskSession::Start(Int16 age, std::string sex) {
    age_ = age;
    sex_ = std::move(sex);
    questionIndex_ = 0;
    points_ = 0;
    finished_ = false;
    result_ = {};
}

void RiskSession::add(Int16 points) {
    points_ = CheckedAdd(points_, points);
}

RiskStep RiskSession::NextQuestion(int selectedIndex) {
    if (finished_) {
        // The result is on show already; a further press changes nothing.
        return result_;
    }
    switch (questionIndex_) {
    case 0:
        break;
    case 1:
        add(selectedIndex == Yes ? SmokerPoints : 0);
        break;
    case 2:
        add(selectedIndex == Yes ? (isMale() ? MaleDiabeticPoints : FemaleDiabeticPoints) : 0);
        break;
    case 3:
        add(bandedPoints(RiskTables::SystolicPoints, selectedIndex, "systolic blood pressure"));
        break;
    case 4:
        add(bandedPoints(RiskTables::CholesterolPoints, selectedIndex, "total cholesterol"));
        break;
    case 5:
        add(bandedPoints(RiskTables::HdlPoints, selectedIndex, "HDL cholesterol"));
        break;
    default:
        return finish(selectedIndex);
    }
    questionIndex_ = CheckedAdd(questionIndex_, 1);
    return questionStep(questionIndex_);
}

RiskResult RiskSession::finish(int selectedIndex) {
    Int16 total = CheckedAdd(points_, selectedIndex == Yes ? LvhPoints : 0);
    if (age_ >= RiskTables::FirstAge && age_ <= RiskTables::LastAge) {
        const auto& agePoints = isMale() ? RiskTables::MaleAgePoints : RiskTables::FemaleAgePoints;
        total = CheckedAdd(total, agePoints[static_cast<std::size_t>(age_ - RiskTables::FirstAge)]);
    }
    points_ = total;
    finished_ = true;
    result_ = RiskResult{ResultSentence(points_)};
    return result_;
}

} // namespace modHeartAttack
