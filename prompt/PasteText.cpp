/*
 * Words the Russian lines that tell what a paste does. The count picks one of three plural forms
 * in PluralForm, and noun and verb both follow it, so that they agree with the number.
 * PasteLineText works out from the reading how many answers are still to come, then adds lines for
 * a skipped header and for what is left out; with nothing to say the result is empty.
 */
#include "prompt/PasteText.h"

#include <QStringList>

namespace olv {
namespace {

// 0: one (1, 21, 101 …), 1: a few (2–4, 22–24 …), 2: many (5–20, 11–14 …).
int PluralForm(std::size_t count) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    // Tested before the last digit: 112 ends in 2 but takes the form of 12.
    if (lastTwo >= 11 && lastTwo <= 14) return 2;
    if (last == 1) return 0;
    if (last >= 2 && last <= 4) return 1;
    return 2;
}

QString Counted(std::size_t count, bool pairs) {
    return QString::number(count) + QLatin1Char(' ') + CountedNoun(count, pairs);
}

// "будет введено" / "будут введены" (a pair: "будет введена").
QString WillBeEntered(std::size_t count, bool pairs) {
    if (PluralForm(count) != 0) return QStringLiteral("будут введены");
    return pairs ? QStringLiteral("будет введена") : QStringLiteral("будет введено");
}

}  // namespace

QString CountedNoun(std::size_t count, bool pairs) {
    static const char* const kValues[] = {"значение", "значения", "значений"};
    static const char* const kPairs[] = {"пара", "пары", "пар"};
    return QString::fromUtf8((pairs ? kPairs : kValues)[PluralForm(count)]);
}

QString PasteLineText(const PasteReading& reading) {
    QStringList lines;
    const std::size_t answers = reading.answers.size();
    if (reading.period) {
        // The two years are answers themselves: 23 answers are a period and 21 values. A period
        // needs at least two answers here, as the subtraction is unsigned.
        const std::size_t values = answers - 2;
        if (values == 0)  // longer than a period may be: the run refuses it
            lines << QStringLiteral("Период %1–%2 из буфера обмена будет введён")
                         .arg(reading.firstYear)
                         .arg(reading.lastYear);
        else
            lines << QStringLiteral("Период %1–%2 и %3 из буфера обмена будут введены по очереди")
                         .arg(reading.firstYear)
                         .arg(reading.lastYear)
                         .arg(Counted(values, false));
    } else if (reading.pairs) {
        // Counts the pair begun in the edit as well: 50 answers make 25 pairs.
        const std::size_t pairs = answers / 2;
        lines << Counted(pairs, true) + QStringLiteral(" из буфера обмена ") +
                     WillBeEntered(pairs, true) + QStringLiteral(" по очереди");
    } else if (answers > 1) {
        // The first answer already stands in the edit, so 4 answers leave 3.
        const std::size_t following = answers - 1;
        lines << QStringLiteral("Ещё ") + Counted(following, false) +
                     QStringLiteral(" из буфера обмена ") + WillBeEntered(following, false) +
                     QStringLiteral(" по очереди");
    }
    if (reading.header) lines << QStringLiteral("Первая строка — заголовок, она пропущена");
    if (reading.notTaken > 0) {
        const std::size_t n = reading.notTaken;
        QString why;
        switch (reading.reason) {
            case NotTakenReason::FullSample:
                why = reading.pairedRun ? QStringLiteral(" сверх 499 пар")
                                        : QStringLiteral(" сверх 499");
                break;
            case NotTakenReason::AfterLastYear:
                why = QStringLiteral(" после %1 года").arg(reading.lastYearAsked);
                break;
            case NotTakenReason::AfterStop: why = QStringLiteral(" после STOP"); break;
            case NotTakenReason::None: break;
        }
        // Gives, for 3 values past a full unpaired sample, "3 значения сверх 499 не будут
        // введены".
        QString verb = WillBeEntered(n, reading.pairs);
        lines << Counted(n, reading.pairs) + why + QStringLiteral(" не ") + verb;
    }
    return lines.join(QLatin1Char('\n'));
}

QString TakenLineText(const TakenFromPaste& taken) {
    if (taken.answers == 0) return {};
    // An odd count has half a pair in it and is told in values: 50 answers are 25 pairs, 51 stay
    // 51 values.
    const bool pairs = taken.pairs && taken.answers % 2 == 0;
    const std::size_t n = pairs ? taken.answers / 2 : taken.answers;
    return QStringLiteral("Из буфера обмена взято: ") + Counted(n, pairs);
}

}  // namespace olv
