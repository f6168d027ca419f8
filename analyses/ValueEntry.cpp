#include "analyses/ValueEntry.h"

#include <cstddef>

#include "core/Conversions.h"
#include "core/FloatFaults.h"

namespace olv {
namespace {

// What the entry can still take from value number `index` on: the values up
// to a full sample, `stride` answers each, the stop word ending it.
PromptCapacity EntryCapacity(std::int32_t index, std::size_t stride, std::size_t place) {
    PromptCapacity capacity;
    const std::size_t entries = static_cast<std::size_t>(kSampleCapacity - index + 1);
    capacity.answers = entries * stride - place;
    capacity.stride = stride;
    capacity.place = place;
    capacity.stopWord = true;
    return capacity;
}

std::int32_t EnterValues(Prompt& prompt, const std::string& caption, SampleBuffer& buffer,
                         const EntryStep& afterEach, std::size_t stride) {
    const Prompt::Run run(prompt);
    buffer = SampleBuffer{};
    for (std::int32_t i = 1; i <= kSampleCapacity; ++i) {
        const std::string text = prompt.Ask(caption, "введите STOP чтобы закончить ввод",
                                            IntegerToText(i), EntryCapacity(i, stride, 0));
        // The raw text: "stop" or " STOP" is not the stop word and fails to convert.
        if (text == "STOP") return i - 1;
        buffer.value[static_cast<std::size_t>(i)] = Single(TextToNumber(text));
        if (afterEach) afterEach(i);
    }
    return kSampleCapacity;
}

}  // namespace

std::int32_t EnterValuesUntilStop(Prompt& prompt, const std::string& caption, SampleBuffer& buffer,
                                  const EntryStep& afterEach) {
    return EnterValues(prompt, caption, buffer, afterEach, 1);
}

PairedSample EnterPairedSample(Prompt& prompt) {
    PairedSample sample;
    sample.n = EnterValues(
        prompt, "введите очередное значение X", sample.x,
        [&sample, &prompt](std::int32_t i) {
            const std::string text = prompt.Ask("Введите очередное значение Y", "Введите Y",
                                                IntegerToText(i), EntryCapacity(i, 2, 1));
            sample.y.value[static_cast<std::size_t>(i)] = Single(TextToNumber(text));
        },
        2);
    return sample;
}

}  // namespace olv
