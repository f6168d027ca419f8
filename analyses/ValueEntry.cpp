#include "analyses/ValueEntry.h"

#include <cstddef>

#include "core/Conversions.h"
#include "core/FloatFaults.h"
#include "core/Prompt.h"

namespace olv {

std::int32_t EnterValuesUntilStop(const std::string& caption, SampleBuffer& buffer,
                                  const EntryStep& afterEach) {
    buffer = SampleBuffer{};
    for (std::int32_t i = 1; i <= kSampleCapacity; ++i) {
        const std::string text =
            PromptForText(caption, "введите STOP чтобы закончить ввод", IntegerToText(i));
        // The raw text: "stop" or " STOP" is not the stop word and fails to convert.
        if (text == "STOP") {
            // Pasted cells after the stop word answer nothing.
            DiscardPendingAnswers();
            return i - 1;
        }
        buffer.value[static_cast<std::size_t>(i)] = Single(TextToNumber(text));
        if (afterEach) afterEach(i);
    }
    // Nor do pasted cells beyond a full sample.
    DiscardPendingAnswers();
    return kSampleCapacity;
}

PairedSample EnterPairedSample() {
    PairedSample sample;
    sample.n =
        EnterValuesUntilStop("введите очередное значение X", sample.x, [&sample](std::int32_t i) {
            const std::string text =
                PromptForText("Введите очередное значение Y", "Введите Y", IntegerToText(i));
            sample.y.value[static_cast<std::size_t>(i)] = Single(TextToNumber(text));
        });
    return sample;
}

}  // namespace olv
