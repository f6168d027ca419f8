#include "stats/SampleEntry.h"

#include "toolkit/Conversions.h"
#include "toolkit/FloatFaults.h"
#include "toolkit/Prompt.h"

namespace olv {

std::int32_t EnterValuesUntilStop(const std::string& caption, SampleBuffer& buffer,
                                  const EntryStep& afterEach) {
    buffer = SampleBuffer{};
    for (std::int32_t i = 1; i <= kSampleCapacity; ++i) {
        const std::string text =
            PromptForText(caption, "введите STOP чтобы закончить ввод", IntegerToText(i));
        // The raw text: "stop" or " STOP" is not the stop word and fails to convert.
        if (text == "STOP") return i - 1;
        buffer.value[static_cast<std::size_t>(i)] = Single(TextToNumber(text));
        if (afterEach) afterEach(i);
    }
    return kSampleCapacity;
}

}  // namespace olv
