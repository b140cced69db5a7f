#include "loan/Amortization.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/ArithmeticError.h"
#include "core/Factors.h"

namespace tv {

namespace {

[[noreturn]] void failMonth(double month)
{
    throw ArithmeticError("the amounts of month " + std::to_string(static_cast<long long>(month)) +
                          " are beyond the range of amounts");
}

Money amountOf(double value, double month)
{
    if (const auto money = Money::tryFromDouble(value))
        return *money;
    failMonth(month);
}

Money sumOf(Money a, Money b, double month)
{
    try {
        return a + b;
    } catch (const ArithmeticError&) {
        failMonth(month);
    }
}

Money differenceOf(Money a, Money b, double month)
{
    try {
        return a - b;
    } catch (const ArithmeticError&) {
        failMonth(month);
    }
}

// Growth term (1 + i)^exponent; the message names the month it failed in.
double growth(double i, double exponent, double month)
{
    if (const auto value = factorFP(i, exponent))
        return *value;
    throw ArithmeticError("the interest of month " + std::to_string(static_cast<long long>(month)) +
                          " is beyond the range of numbers");
}

// A percentage of `whole`; 0 where there is no whole to take it of.
Money percentOf(Money part, Money whole, double month)
{
    if (whole.isZero())
        return Money();
    return amountOf(part.toDouble() / whole.toDouble() * 100.0, month);
}

} // namespace

double monthlyRate(const LoanTerms& terms)
{
    return (terms.ratePercent / 100.0) / 12.0;
}

double monthCount(const LoanTerms& terms)
{
    const double n = terms.years * 12.0;
    const double whole = std::nearbyint(n);
    return std::fabs(n - whole) <= kWholeMonthTolerance ? whole : n;
}

LoanTermsProblem checkLoanTerms(const LoanTerms& terms)
{
    if (terms.ratePercent < 0.0)
        return LoanTermsProblem::NegativeRate;
    const double n = monthCount(terms);
    if (n > 0.0 && n != std::nearbyint(n))
        return LoanTermsProblem::PartMonth;
    return LoanTermsProblem::None;
}

std::optional<int> scheduleRowCount(const LoanTerms& terms)
{
    const double n = monthCount(terms);
    if (!(n <= kMaxLoanMonths)) // NaN included
        return std::nullopt;
    if (n <= 0.0)
        return 0;
    return static_cast<int>(std::ceil(n)); // 1 .. kMaxLoanMonths
}

namespace {

// The payment of every month of the term, from the capital recovery factor.
Money levelPayment(const LoanTerms& terms, bool flat)
{
    const auto ap = factorAP(flat ? 0.0 : monthlyRate(terms), monthCount(terms));
    if (!ap)
        throw ArithmeticError("the interest over this length is beyond the range of numbers");
    const auto payment = Money::tryFromDouble(terms.loan.toDouble() * *ap);
    if (!payment)
        throw ArithmeticError("the monthly payment is beyond the range of amounts");
    return *payment;
}

// The balance carried month to month, each payment raised by `extra`, until
// it is paid off or the term ends.
void scheduleWithExtra(const LoanTerms& terms, const AmortizationConsumer& consume, Money extra, bool flat)
{
    const int rows = scheduleRowCount(terms).value_or(0);
    if (rows == 0)
        return;
    const double i = flat ? 0.0 : monthlyRate(terms);
    const Money hundred = Money::fromWhole(100);
    const Money raised = sumOf(levelPayment(terms, flat), extra, 1.0);
    Money U = terms.loan;
    Money C;
    Money Q;
    Money S;
    for (int t = 1; t <= rows; ++t) {
        const double m = t;
        const Money I = amountOf(U.toDouble() * i, m);
        const Money due = sumOf(U, I, m);
        const Money A = (t == rows || raised >= due) ? due : raised;
        const Money E = differenceOf(A, I, m);
        U = differenceOf(U, E, m);
        C = sumOf(C, A, m);
        Q = sumOf(Q, I, m);
        S = sumOf(S, E, m);
        const Money f = percentOf(I, A, m);
        consume(AmortizationRow{m, U, A, E, I, C, Q, S, f, percentOf(Q, C, m), differenceOf(hundred, f, m)});
        if (U.isZero())
            return;
    }
}

} // namespace

void computeAmortizationSchedule(const LoanTerms& terms, const AmortizationConsumer& consume, Money extraPayment)
{
    if (!scheduleRowCount(terms))
        throw ArithmeticError("the length is more than " + std::to_string(kMaxLoanMonths) + " months");
    if (extraPayment.isNegative())
        throw ArithmeticError("the extra payment must not be negative");

    const double i = monthlyRate(terms);
    const double n = monthCount(terms);
    // Below this the rate vanishes next to 1 and the balance formula would
    // divide by (almost) nothing; the limits of the formulas take over.
    const bool flat = (1.0 + i == 1.0);

    if (!extraPayment.isZero() && terms.loan > Money()) {
        scheduleWithExtra(terms, consume, extraPayment, flat);
        return;
    }

    const Money hundred = Money::fromWhole(100);
    Money Q;
    Money S;
    Money A;
    for (std::int16_t t = 0; t < n; ++t) {
        const double m = static_cast<double>(t) + 1.0;
        // The payment is the same every month; with no month there is no
        // payment to compute (a length of 0 would make the factor fail).
        if (t == 0)
            A = levelPayment(terms, flat);
        const double a = A.toDouble();

        double balance = 0.0;
        if (flat)
            balance = a * (n - m);
        else
            balance = a * (1.0 - growth(i, m - n, m)) / i;
        const Money U = amountOf(balance, m);

        const double g = growth(i, (m - n) - 1.0, m);
        const Money E = amountOf(a * g, m);
        const Money I = amountOf(a * (1.0 - g), m);
        const Money C = amountOf(a * m, m);
        Q = sumOf(Q, I, m);
        S = sumOf(S, E, m);
        const Money f = percentOf(I, A, m);
        const Money F = percentOf(Q, C, m);
        const Money H = differenceOf(hundred, f, m);

        consume(AmortizationRow{m, U, A, E, I, C, Q, S, f, F, H});
    }
}

ExtraPaymentEffect extraPaymentEffect(const LoanTerms& terms, Money extraPayment)
{
    struct Totals {
        int months = 0;
        Money interest;
    };
    const auto totalsOf = [&terms](Money extra) {
        Totals totals;
        computeAmortizationSchedule(
            terms,
            [&totals](const AmortizationRow& row) {
                ++totals.months;
                totals.interest = row.cumulativeInterest;
            },
            extra);
        return totals;
    };
    const Totals without = totalsOf(Money());
    const Totals with = totalsOf(extraPayment);
    // The balance with the extra payment is never above the one without, so
    // neither is its interest; the two schedules round their months apart
    // (formulas against a running balance), which can leave a ten-thousandth
    // or two below zero where a tiny extra payment saves nothing.
    const Money saved = without.interest - with.interest;
    return {with.months, without.months - with.months, with.interest, saved.isNegative() ? Money() : saved};
}

} // namespace tv
