// Random passes through the questionnaire: starts with any age and sex, answers with indices in
// and out of their lists, presses after the result. The session never crashes, refuses an
// answer outside its list without changing, scores what the tables say and only ever shows one
// of the known result sentences.
#include "fuzz/FuzzCheck.h"
#include "risk/modHeartAttack.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

using namespace modHeartAttack;

namespace {

const std::string Prefix = "Your Risk of Suffering from A Heart Attack in the Next 10 Years is ";

// Every sentence a pass may end with, spelled out from the table rather than by the engine.
std::set<std::string> knownSentences() {
    std::set<std::string> sentences{Prefix + "1 %", Prefix + "more than 42 %"};
    for (const auto& row : RiskTables::RiskByPoints) {
        sentences.insert(Prefix + std::to_string(row.percent) + " %");
    }
    return sentences;
}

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

// The points the answer to question `question` (1 to 5) adds, or nothing for an index the
// banded questions do not offer.
std::optional<int> answerPoints(int question, int index, bool male) {
    const auto banded = [index](std::span<const Int16> points) -> std::optional<int> {
        if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
            return std::nullopt;
        }
        return points[static_cast<std::size_t>(index)];
    };
    switch (question) {
    case 1:
        return index == 0 ? 4 : 0;
    case 2:
        return index == 0 ? (male ? 3 : 6) : 0;
    case 3:
        return banded(RiskTables::SystolicPoints);
    case 4:
        return banded(RiskTables::CholesterolPoints);
    case 5:
        return banded(RiskTables::HdlPoints);
    default:
        return 0;
    }
}

Sex someSex(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? Sex::Male : Sex::Female;
}

int someIndex(FuzzedDataProvider& input) {
    // Mostly near the lists, now and then anything at all.
    if (input.ConsumeBool()) {
        return input.ConsumeIntegralInRange(-2, 17);
    }
    return input.ConsumeIntegral<int>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> sentences = knownSentences();
    FuzzedDataProvider input(data, size);
    RiskSession session;
    std::string result; // the sentence of the finished pass, if any

    while (input.remaining_bytes() > 0) {
        if (input.ConsumeIntegralInRange(0, 7) == 0) {
            const Int16 age = input.ConsumeBool() ? input.ConsumeIntegralInRange<Int16>(25, 80)
                                                  : input.ConsumeIntegral<Int16>();
            session.Start(age, someSex(input));
            FUZZ_CHECK(session.QuestionIndex() == 0 && session.Points() == 0);
            result.clear();
            continue;
        }

        const int index = someIndex(input);
        const Int16 question = session.QuestionIndex();
        const Int16 points = session.Points();
        const bool male = session.Sex() == Sex::Male;
        RiskStep step;
        try {
            step = session.NextQuestion(index);
        } catch (const std::out_of_range&) {
            // Only a banded answer outside its list is refused, and it changes nothing.
            FUZZ_CHECK(result.empty());
            FUZZ_CHECK(question >= 3 && question <= 5);
            FUZZ_CHECK(!answerPoints(question, index, male));
            FUZZ_CHECK(session.QuestionIndex() == question && session.Points() == points);
            continue;
        }

        if (const auto* shown = std::get_if<RiskQuestion>(&step)) {
            FUZZ_CHECK(result.empty());
            FUZZ_CHECK(question >= 0 && question <= 5);
            const int next = question + 1;
            FUZZ_CHECK(session.QuestionIndex() == next);
            const auto added =
                question == 0 ? std::optional<int>(0) : answerPoints(question, index, male);
            FUZZ_CHECK(added.has_value());
            FUZZ_CHECK(session.Points() == points + *added);
            FUZZ_CHECK(shown->QuestionCaption == "Question " + std::to_string(next) + " of 6");
            FUZZ_CHECK(shown->QuestionText ==
                       RiskTables::Questions[static_cast<std::size_t>(next - 1)].Text);
            const auto choices = choicesOf(next);
            FUZZ_CHECK(shown->Choices.size() == choices.size());
            for (std::size_t i = 0; i < choices.size(); ++i) {
                FUZZ_CHECK(shown->Choices[i] == choices[i]);
            }
            FUZZ_CHECK(shown->SelectedIndex == 0);
        } else {
            const auto& text = std::get<RiskResult>(step).ResultText;
            FUZZ_CHECK(question == 6);
            FUZZ_CHECK(session.QuestionIndex() == 6);
            FUZZ_CHECK(sentences.contains(text));
            if (result.empty()) {
                // The last answer and the age, once.
                int expected = points + (index == 0 ? 9 : 0);
                const int age = session.Age();
                if (age >= RiskTables::FirstAge && age <= RiskTables::LastAge) {
                    const auto& agePoints =
                        male ? RiskTables::MaleAgePoints : RiskTables::FemaleAgePoints;
                    expected += agePoints[static_cast<std::size_t>(age - RiskTables::FirstAge)];
                }
                FUZZ_CHECK(session.Points() == expected);
                result = text;
            } else {
                // A press after the result shows it again and scores nothing more.
                FUZZ_CHECK(text == result);
                FUZZ_CHECK(session.Points() == points);
            }
        }
    }
    return 0;
}
