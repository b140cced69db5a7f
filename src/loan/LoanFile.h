#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/AnalysisFile.h"

namespace tv {

// What a loan file holds: the boxes' texts exactly as typed (8-bit text,
// never validated or reformatted), so a loan is kept as the person left it,
// an unfinished entry included, and a saved file always opens again.
struct LoanInputs {
    std::string loanText; // the loan amount
    std::string rateText; // the annual nominal interest rate, in percent
    std::string yearsText; // the length in years
    std::string extraText; // the extra monthly payment; empty for none
    friend bool operator==(const LoanInputs&, const LoanInputs&) = default;
};

inline constexpr std::size_t kLoanFileLineCount = 4;

// The four lines: tag, loan amount, annual rate in percent, length in years;
// each ended by CR LF. A loan of 100000 at 6 % over 30 years:
//
//     [Loan]
//     100000
//     6
//     30
//
// An extra payment is a fifth line, written only when its box holds text, so
// a loan without one is the four lines it always was. Readers have always
// ignored the lines after the fourth: an older one opens the loan without
// its extra payment, and an older file reads with none.
std::string writeLoanFile(const LoanInputs& inputs);

using LoanFileRead = AnalysisFileRead<LoanInputs>;

// Lines after the fifth are ignored. NotThisKind unless the first line is the
// tag; Malformed when there are fewer than four lines; LineTooLong when one of
// the five is longer than a text box holds.
LoanFileRead readLoanFile(std::string_view bytes);

} // namespace tv
