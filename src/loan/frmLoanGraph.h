#pragma once

#include <memory>

#include <QDialog>
#include <QStringList>

#include "core/Money.h"

namespace tv {

class Surface;
class SurfaceView;

// The loan graph: the cumulative equity and the unpaid balance of a loan over
// its months. The loan window fills the two lists, sets the maximum, draws
// and shows it modally.
class frmLoanGraph : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGraphWidthTwips = 7935;
    static constexpr int kGraphHeightTwips = 5055;

    explicit frmLoanGraph(QWidget* parent = nullptr);
    ~frmLoanGraph() override;

    // The S(t) texts (List1) and the U(t) texts (List2), month 1 first.
    QStringList& List1() { return list1_; }
    QStringList& List2() { return list2_; }
    const QStringList& List1() const { return list1_; }
    const QStringList& List2() const { return list2_; }

    void setMaxValue(Money value) { maxValue_ = value; }
    Money maxValue() const { return maxValue_; }

    // Draws the frame, the curves and the labels onto theGraph. Called once,
    // on a fresh window.
    void drawGraph();

    Surface& surface() { return *surface_; }
    const Surface& surface() const { return *surface_; }

private:
    QStringList list1_;
    QStringList list2_;
    Money maxValue_;
    std::unique_ptr<Surface> surface_;
    SurfaceView* theGraph_ = nullptr;
};

} // namespace tv
