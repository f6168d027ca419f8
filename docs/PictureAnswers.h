#pragma once

// The answers the README's pictures are made with (docs/screenshots.cpp),
// for the tests that check those windows as a user reads them. A small
// deterministic generator makes them the same every time; each analysis takes
// the generator where the one before left it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Conversions.h"

namespace olv::pictures {

inline constexpr unsigned kSeed = 2026;

// Two decimals, with the program's decimal separator (as the user types them).
inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string typed;
    for (const char c : std::string(text)) {
        if (c == '.' || c == ',')
            typed += olv::DecimalSeparator();
        else
            typed += c;
    }
    return typed;
}

inline double Noise(unsigned& state) {
    state = state * 1103515245u + 12345u;
    return ((state >> 8) & 0xFFFF) / 65535.0 - 0.5;
}

// A trend of 21 years, 2000 to 2020.
inline std::vector<std::string> TrendAnswers(unsigned& state) {
    std::vector<std::string> answers = {"2000", "2020"};
    for (int i = 0; i < 21; ++i) answers.push_back(Number(120 + 2.5 * i + 8 * Noise(state)));
    return answers;
}

// 120 body temperatures, then STOP.
inline std::vector<std::string> BasicStatisticsAnswers(unsigned& state) {
    std::vector<std::string> answers;
    for (int i = 0; i < 120; ++i)
        answers.push_back(Number(36.6 + 0.6 * (Noise(state) + Noise(state))));
    answers.push_back("STOP");
    return answers;
}

// 30 pairs of a growing series, then STOP.
inline std::vector<std::string> RegressionAnswers(unsigned& state) {
    std::vector<std::string> answers;
    for (int i = 1; i <= 30; ++i) {
        answers.push_back(std::to_string(i));
        answers.push_back(Number(5 * std::exp(0.08 * i) * (1 + 0.1 * Noise(state))));
    }
    answers.push_back("STOP");
    return answers;
}

}  // namespace olv::pictures
