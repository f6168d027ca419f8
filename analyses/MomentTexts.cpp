/*
 * Words computed moments as lines for a caller's sink: a verdict on normality, or a listing with a
 * prefix before each value.
 */
#include "analyses/MomentTexts.h"

#include "core/Conversions.h"

namespace olv {

void WriteNormalityConclusion(const SampleMoments& moments, const LineSink& out) {
    constexpr const char* kNormal = "Закон распределения чисел можно считать нормальным";
    const Normality verdict = JudgeNormality(moments);
    out(verdict.departs ? "Закон распределения чисел можно отличным от нормального" : kNormal);
    // Tested apart from the first verdict, so the sink receives one line or two.
    if (verdict.symmetricAndMesokurtic) out(kNormal);
}

void ListSampleMoments(const SampleMoments& m, const LineSink& out) {
    const struct {
        const char* prefix;
        long double value;
    } lines[] = {
        {"m1=", m.m1}, {"m2=", m.m2}, {"m3=", m.m3}, {"m4=", m.m4}, {"M2=", m.M2},
        {"M3=", m.M3}, {"M4=", m.M4}, {"D=", m.D},   {"D0=", m.D0}, {"A=", m.A},
        {"E=", m.E},   {"U3=", m.U3}, {"U4=", m.U4},
    };
    // Each value is converted just before its line is sent, in table order.
    for (const auto& line : lines) out(line.prefix + NumberToText(line.value));
}

}  // namespace olv
