#pragma once

#include <array>
#include <cstdint>

#include "core/Money.h"

namespace tv {

// One end-of-year row of a project. eoy always equals the row's position.
struct ReplacementRow {
    Money eoy;
    Money marketValue;
    Money lossInMarketValue;
    Money costOfCapitalCharge;
    Money annualExpenses;
    Money totalMarginalCost;
    Money euac;

    bool operator==(const ReplacementRow&) const = default;
};

inline constexpr int ReplacementRowCapacity = 33; // years 0 to 32

struct EconomicServiceLife {
    std::int16_t year = 0;
    Money minimumEuac;

    bool operator==(const EconomicServiceLife&) const = default;
};

enum class ReplacementDecision {
    ReplaceDefender,
    KeepDefender,
    Indifferent
};

// One project (the Challenger or the Defender): its rows from year 0 and its
// cost of capital. Rows are only appended, removed from the end or cleared,
// so a stored EUAC stays valid for the rows before it.
//
// Failures leave the project as it was: a full or empty project refuses the
// operation (the result is false), and a value that cannot be represented
// (an amount past the Money range, an interest factor that does not exist at
// this cost of capital) throws ArithmeticError.
class ReplacementProject {
public:
    std::array<ReplacementRow, ReplacementRowCapacity> rows{};
    std::int16_t count = 0;
    double costOfCapital = 0.0; // per year, as a fraction
    double taxRate = 0.0; // kept and saved; no computation uses it
    bool afterTax = false; // kept and saved; no computation uses it

    bool isFull() const { return count >= ReplacementRowCapacity; }
    bool isEmpty() const { return count <= 0; }
    const ReplacementRow& row(int year) const; // 0 to count - 1

    // Throws ArithmeticError for a percentage whose rate could not be shown
    // as a percentage again (beyond the double range).
    void setCostOfCapital(double percent);
    bool appendMarketValueRow(Money marketValue, Money annualExpenses);
    bool appendTotalMarginalCostRow(Money totalMarginalCost);
    bool removeLastRow();
    void clearRows() { count = 0; }

    // EUAC of keeping the asset from year 0 to year n (1 to 32), whole units.
    Money computeEuac(std::int16_t n) const;
    // The year of the lowest EUAC over years 1 to count - 1, the earliest on a
    // tie; year 0 and minimum 0 when there is no year 1.
    EconomicServiceLife economicServiceLife() const;

    // Rows 0 to count - 1 and the three settings; unused entries do not count.
    bool sameAs(const ReplacementProject& other) const;

private:
    bool appendRow(ReplacementRow row);
};

ReplacementDecision replacementDecision(Money challengerMinimum, Money defenderMinimum);

// A rate (a fraction) that can be shown as a percentage, also after a file has
// kept it to 15 significant digits: what is saved can always be opened again.
bool isKeepableRate(double rate);

// W(x): an amount rounded to whole currency units, ties to the even unit.
Money roundToWholeUnits(Money value);

} // namespace tv
