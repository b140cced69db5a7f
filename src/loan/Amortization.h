#pragma once

#include <functional>
#include <optional>

#include "core/Money.h"

namespace tv {

// The inputs of one loan computation.
struct LoanTerms {
    Money loan;
    double ratePercent = 0.0; // annual nominal rate; 12 means 12 %
    double years = 0.0; // need not be whole
};

// One month of the schedule.
struct AmortizationRow {
    double month = 0.0; // 1, 2, ...
    Money unpaidBalance; // U(t)
    Money payment; // A(t)
    Money equityPortion; // E(t)
    Money interestPortion; // I(t)
    Money totalPaid; // C(t)
    Money cumulativeInterest; // Q(t)
    Money cumulativeEquity; // S(t)
    Money interestPercent; // f(t)
    Money cumulativeInterestPercent; // F(t)
    Money equityPercent; // H(t)
    friend bool operator==(const AmortizationRow&, const AmortizationRow&) = default;
};

// The month counter is a signed 16-bit number, so no schedule is longer.
inline constexpr int kMaxLoanMonths = 32767;

// A month count this close to a whole number is that number: a length of 31
// months can only be typed in years to some digits (2.58333333333333).
inline constexpr double kWholeMonthTolerance = 1e-6;

double monthlyRate(const LoanTerms& terms); // (rate / 100) / 12
// years * 12, not rounded unless within kWholeMonthTolerance of a whole number.
double monthCount(const LoanTerms& terms);

// What makes terms unfit for a schedule that pays the loan back: a negative
// rate (the payment would be P / n while the balance follows the real rate,
// never reaching 0), or a length that is not a whole number of months (the
// last month would lie past the loan's end and owe a negative balance).
// A length of 0 or less gives no month at all and is not refused here.
enum class LoanTermsProblem {
    None,
    NegativeRate,
    PartMonth
};
LoanTermsProblem checkLoanTerms(const LoanTerms& terms);

// The number of rows of the schedule: the first whole number not below the
// month count (0 for a count of 0 or less). Empty when that is more than
// kMaxLoanMonths.
std::optional<int> scheduleRowCount(const LoanTerms& terms);

using AmortizationConsumer = std::function<void(const AmortizationRow&)>;

// Hands the rows to `consume` in month order. Throws ArithmeticError when the
// month count is above kMaxLoanMonths (before any row), when the payment
// factor cannot be computed, or when an amount leaves the Money range; rows
// handed on before such a failure are then incomplete, so callers collect
// the rows before showing any.
//
// A rate so small that 1 + i equals 1 is computed as a rate of 0, with the
// limits of the formulas: U = A * (n - m), E = A, I = 0. Where the payment
// is 0 (a loan of 0) the percentages f and F are 0 and H is 100.
//
// An extra payment above 0 is added to every month's payment of a loan above
// 0: the balance then follows month by month, U(t) = U(t-1) + I(t) - A(t)
// with I(t) = U(t-1) x i in Money, and the month the balance would go below
// 0, or the last month of the term, pays what is left (U = 0) and ends the
// schedule. An extra payment of 0 (or a loan of 0 or less, with nothing to
// pay early) gives the schedule above, unchanged; a negative one throws
// ArithmeticError.
void computeAmortizationSchedule(const LoanTerms& terms, const AmortizationConsumer& consume,
                                 Money extraPayment = Money());

// What an extra monthly payment changes against the schedule without it.
struct ExtraPaymentEffect {
    int months = 0; // rows of the schedule with the extra payment
    int monthsSaved = 0;
    Money interest; // Q of its last month (0 with no month)
    Money interestSaved; // never below 0: the roundings of the two schedules do not count
};
// Computes both schedules; throws as computeAmortizationSchedule does.
ExtraPaymentEffect extraPaymentEffect(const LoanTerms& terms, Money extraPayment);

} // namespace tv
