#include "prompt/PasteText.h"

#include <QStringList>

#include "core/VisibleText.h"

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

// "ячейка" / "ячейки" / "ячеек".
QString Cells(std::size_t n) {
    static const char* const kForms[] = {"ячейка", "ячейки", "ячеек"};
    return QString::fromUtf8(kForms[PluralForm(n)]);
}

// A cell's text as the line quotes it: the characters that would act on the
// line rather than show in it (controls, bidirectional marks) as escapes.
QString CellText(const std::string& text) {
    return QString::fromStdString(WithVisibleEscapes(text));
}

// A column's letter, A to Z.
QString Letter(std::size_t column) {
    return QString(QChar(static_cast<char16_t>(u'A' + column % 26)));
}

// A column by its header ("«Hb»") or its letter ("B").
QString ColumnName(const PasteReading& reading, std::size_t column) {
    const std::string& name =
        column < reading.columnNames.size() ? reading.columnNames[column] : std::string();
    if (!name.empty()) return QStringLiteral("«%1»").arg(CellText(name));
    return Letter(column);
}

// "из столбца «Hb»", "из столбцов B и C".
QString FromColumns(const PasteReading& reading) {
    const std::vector<std::size_t>& columns = reading.choices[reading.chosen];
    if (columns.size() == 1) return QStringLiteral("из столбца ") + ColumnName(reading, columns[0]);
    return QStringLiteral("из столбцов ") + ColumnName(reading, columns[0]) +
           QStringLiteral(" и ") + ColumnName(reading, columns[1]);
}

QString Source(const PasteReading& reading) {
    return reading.FromColumns() ? FromColumns(reading) : QStringLiteral("из буфера обмена");
}

// The separator named: "точкой" / "запятой" (instrumental), "точку" / "запятую".
QString Instrumental(const std::string& separator) {
    return separator == "." ? QStringLiteral("точкой") : QStringLiteral("запятой");
}
QString Accusative(const std::string& separator) {
    return separator == "." ? QStringLiteral("точку") : QStringLiteral("запятую");
}
std::string Own(const std::string& other) { return other == "." ? "," : "."; }

// "строка 5: 2004 год вместо 2003 — пропуск" and the like.
QString BreakText(const PasteReading& r) {
    const QString row = QStringLiteral("строка %1").arg(r.blockFaultRow);
    const QString found = CellText(r.blockFaultText);
    switch (r.blockFault) {
        case BlockFault::NotTheYearAsked:
            return row + QStringLiteral(": %1 год, а спрошен %2").arg(found).arg(r.yearWanted);
        case BlockFault::NotTheFirstYear:
            return row + QStringLiteral(": %1 год, а период начинается с %2 года")
                             .arg(found)
                             .arg(r.yearWanted);
        case BlockFault::Gap:
            return row +
                   QStringLiteral(": %1 год вместо %2 — пропуск").arg(found).arg(r.yearWanted);
        case BlockFault::OutOfOrder:
            return row + QStringLiteral(": %1 год вместо %2 — не по порядку")
                             .arg(found)
                             .arg(r.yearWanted);
        case BlockFault::NotARow:
            if (found.trimmed().isEmpty()) return row + QStringLiteral(" — не «год ⇥ значение»");
            return row + QStringLiteral(" («%1») — не «год ⇥ значение»").arg(found);
        case BlockFault::OneRow: return QStringLiteral("в нём одна строка, а период — от двух лет");
        case BlockFault::None: break;
    }
    return {};
}

// "Строка 57: «128.5» — не число; ввод остановится на ней (ещё 2 таких)".
QString FaultText(const PasteReading& r) {
    QString where = QStringLiteral("Строка %1").arg(r.faultRow);
    if (r.faultColumn) where += QStringLiteral(", столбец ") + Letter(*r.faultColumn);
    const QString text = CellText(r.faultText);
    QString line;
    switch (r.fault) {
        case CellFault::Empty:
            line = r.faultColumn ? where + QStringLiteral(": пусто")
                                 : where + QStringLiteral(" пуста");
            break;
        case CellFault::NotStop:
            line = where + QStringLiteral(": «%1» — не STOP и не число").arg(text);
            break;
        case CellFault::NotNumber:
            line = where + QStringLiteral(": «%1» — не число").arg(text);
            break;
        case CellFault::NotYear: line = where + QStringLiteral(": «%1» — не год").arg(text); break;
        case CellFault::None: return {};
    }
    line += QStringLiteral("; ввод остановится на ней");
    if (r.moreFaults > 0)
        line += QStringLiteral(" (ещё %1 %2)")
                    .arg(r.moreFaults)
                    .arg(PluralForm(r.moreFaults) == 0 ? QStringLiteral("такая")
                                                       : QStringLiteral("таких"));
    return line;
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
    const bool unfit = reading.blockFault != BlockFault::None;
    // A last STOP ends the sample: it is no value of it.
    const std::size_t endsWithStop =
        !reading.pairs && answers > 0 && reading.answers.back() == "STOP" ? 1 : 0;
    if (unfit && answers == 0) {
        const QString what = reading.blockFault == BlockFault::NotTheYearAsked ||
                                     reading.blockFault == BlockFault::NotTheFirstYear
                                 ? QStringLiteral("Строки «год ⇥ значение» не подходят: ")
                                 : QStringLiteral("Почти блок «год ⇥ значение»: ");
        lines << what + BreakText(reading) +
                     QStringLiteral(". Из буфера обмена ничего не будет введено");
    } else if (reading.period) {
        const std::size_t values = answers - reading.yearAnswers;
        if (values == 0)  // longer than a period may be: the run refuses it
            lines << QStringLiteral("Период %1–%2 из буфера обмена будет введён")
                         .arg(reading.firstYear)
                         .arg(reading.lastYear);
        else
            lines << QStringLiteral("Период %1–%2 и %3 %4 будут введены по очереди")
                         .arg(reading.firstYear)
                         .arg(reading.lastYear)
                         .arg(Counted(values, false), Source(reading));
    } else if (reading.pairsFromNextX) {
        const std::size_t pairs = (answers + 1) / 2;
        lines << QStringLiteral("Этот Y — из поля ввода; ") + Counted(pairs, true) +
                     QLatin1Char(' ') + Source(reading) + QLatin1Char(' ') +
                     WillBeEntered(pairs, true) + QStringLiteral(" со следующего X");
    } else if (reading.pairs) {
        const std::size_t pairs = answers / 2;
        lines << Counted(pairs, true) + QLatin1Char(' ') + Source(reading) + QLatin1Char(' ') +
                     WillBeEntered(pairs, true) + QStringLiteral(" по очереди");
    } else if (reading.FromColumns()) {
        const std::size_t values = answers - endsWithStop;
        lines << Counted(values, false) + QLatin1Char(' ') + Source(reading) + QLatin1Char(' ') +
                     WillBeEntered(values, false) + QStringLiteral(" по очереди");
    } else if (answers > 1 + endsWithStop) {
        const std::size_t following = answers - 1 - endsWithStop;
        lines << QStringLiteral("Ещё ") + Counted(following, false) +
                     QStringLiteral(" из буфера обмена ") + WillBeEntered(following, false) +
                     QStringLiteral(" по очереди");
    }
    if (unfit && answers > 0)
        lines << QStringLiteral("Строки «год ⇥ значение» прерываются: ") + BreakText(reading) +
                     QStringLiteral(". Дальше ничего не будет введено");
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
        QString verb = WillBeEntered(n, reading.pairs);
        lines << Counted(n, reading.pairs) + why + QStringLiteral(" не ") + verb;
    }
    if (!reading.otherSeparator.empty()) {
        const std::size_t n = reading.otherSeparatorCells;
        const std::string& other = reading.otherSeparator;
        if (reading.separatorSwapped)
            lines << Counted(n, false) + QStringLiteral(" с ") + Instrumental(other) +
                         QLatin1Char(' ') + WillBeEntered(n, false) + QStringLiteral(" с ") +
                         Instrumental(Own(other));
        else
            lines << QStringLiteral("Числа записаны с %1, а десятичный знак здесь — %2 (%3)")
                         .arg(Instrumental(other),
                              Own(other) == "." ? QStringLiteral("точка")
                                                : QStringLiteral("запятая"),
                              QString::number(n) + QLatin1Char(' ') + Cells(n));
    }
    if (reading.fault != CellFault::None) lines << FaultText(reading);
    return lines.join(QLatin1Char('\n'));
}

QString ChoiceText(const PasteReading& reading, std::size_t choice) {
    const std::vector<std::size_t>& columns = reading.choices[choice];
    if (columns.empty()) return QStringLiteral("Все ячейки подряд, строка за строкой");
    if (columns.size() == 1) return QStringLiteral("Столбец ") + ColumnName(reading, columns[0]);
    return QStringLiteral("Столбцы ") + ColumnName(reading, columns[0]) + QStringLiteral(" и ") +
           ColumnName(reading, columns[1]);
}

QString SeparatorChoiceText(const std::string& other) {
    return QStringLiteral("Читать %1 как %2").arg(Accusative(other), Accusative(Own(other)));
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
