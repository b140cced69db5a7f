#pragma once

#include <QColor>
#include <QSize>

#include "platform/Units.h"

namespace tv {

// What several windows share of their look, stated once.

// The grey behind the forms and their fields.
inline const QColor kFormGrey(224, 224, 224);

// A document window's outer size, frame and title bar included: in twips,
// which follow the screen's density, or in pixels, which do not.
struct OuterSize {
    int width;
    int height;
    bool inPixels = false;

    QSize toPixels() const { return inPixels ? QSize(width, height) : twipsToPixels(width, height); }
};

inline constexpr OuterSize kCashFlowOuterSize{11700, 7200};
inline constexpr OuterSize kReplacementOuterSize{736, 472, true};
inline constexpr OuterSize kDepreciationOuterSize{8985, 7035};
inline constexpr OuterSize kEvaluationOuterSize{11700, 7200};
inline constexpr OuterSize kBenefitCostOuterSize{11700, 7200};
inline constexpr OuterSize kLoanOuterSize{11700, 7200};
inline constexpr OuterSize kCalculatorOuterSize{5805, 5775};

} // namespace tv
