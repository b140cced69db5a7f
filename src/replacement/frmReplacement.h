#pragma once

#include <array>

#include "platform/DocumentWindow.h"
#include "replacement/ReplacementProject.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv {

class FlexGrid;
struct ReplacementRecord;
template <class Record> struct DocumentFile;

// The document window of one replacement analysis: the Challenger and the
// Defender, one shown at a time, with their rows, economic service lives and
// the replacement decision.
class frmReplacement : public DocumentWindow {
    Q_OBJECT
public:
    static constexpr int kChallenger = 0;
    static constexpr int kDefender = 1;

    explicit frmReplacement(Dialogs& dialogs, QWidget* parent = nullptr);

    void miSave() override;
    void miOpen(const QString& fileName) override;
    void miPrint() override;
    bool isSavable() const override { return true; }
    ExportSources exportSources() override;
    bool hasCharts() const override { return true; }
    void showCharts() override;

    const ReplacementProject& project(int index) const { return projects_[static_cast<std::size_t>(index)]; }
    int shownProject() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    ReplacementProject& shown() { return projects_[static_cast<std::size_t>(shownProject())]; }

    // Shows a project and refreshes it, also when it is already shown.
    void selectProject(int index);
    void showProject();
    void fillGrid();
    void showEconomicServiceLife();
    // How Save and Open take, write, read and put back the window's file.
    DocumentFile<ReplacementRecord> documentFile();

    void butCostOfCapitalClick();
    void butAddClick();
    void butRemoveLastClick();
    void butClearAllClick();
    void butResultClick();

    std::array<ReplacementProject, 2> projects_{};

    QComboBox* cmbProject_ = nullptr;
    QLineEdit* txtCostOfCapital_ = nullptr;
    QPushButton* butCostOfCapital_ = nullptr;
    QLineEdit* txtEOY_ = nullptr;
    QButtonGroup* entryMode_ = nullptr;
    QRadioButton* rdoMVAE_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* txtMV_ = nullptr;
    QLineEdit* txtAE_ = nullptr;
    QRadioButton* rdoTMC_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLineEdit* txtTMC_ = nullptr;
    QPushButton* butAdd_ = nullptr;
    FlexGrid* gridData_ = nullptr;
    QPushButton* butRemoveLast_ = nullptr;
    QPushButton* butClearAll_ = nullptr;
    QLineEdit* txtESL_ = nullptr;
    QLineEdit* txtMinEUAC_ = nullptr;
    QPushButton* butResult_ = nullptr;
    QCheckBox* chkAfterTax_ = nullptr;
    QLineEdit* txtTaxRate_ = nullptr;
};

} // namespace tv
