/*
 * Words how a series stood against the precision it was asked to reach, either known within it or
 * not. The requested precision comes in per cent and the judged width as a fraction, and PlusMinus
 * takes fractions, so only the former is divided by 100.
 */
#include "reports/StoppingText.h"

#include "reports/PercentText.h"

namespace reports {
namespace {

std::wstring PlusMinus(double fraction, std::wstring_view decimalSymbol) {
    return L"+/-" + PercentText(fraction, decimalSymbol) + L" %";
}

}  // namespace

std::wstring KnownWithinText(double percent, std::wstring_view decimalSymbol) {
    return L"the result was known within " + PlusMinus(percent / 100.0, decimalSymbol);
}

std::wstring NotKnownWithinText(double percent, std::optional<std::optional<double>> judgedRelativeHalfWidth,
                                bool compare, std::wstring_view decimalSymbol) {
    const std::wstring text = L"without the result known within " + PlusMinus(percent / 100.0, decimalSymbol);
    const std::wstring tooFew = compare ? L": too few units" : L": too few fades";
    // The outer optional has to be tested before the inner one is read. Empty outside means no
    // judgement was made; empty inside means one was made without an interval.
    if (!judgedRelativeHalfWidth) return text + tooFew + L" to stop on";
    if (!*judgedRelativeHalfWidth) return text + tooFew + L" for a 95 % interval";
    return text + L": the interval it stops on is still " + PlusMinus(**judgedRelativeHalfWidth, decimalSymbol) +
           L" wide";
}

}  // namespace reports
