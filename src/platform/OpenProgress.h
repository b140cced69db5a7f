#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace tv {

// The progress of opening many files, one after the other.
class OpenProgress {
public:
    virtual ~OpenProgress() = default;
    // Called before each file, counted from 0, and once more with the total
    // at the end; false once the user cancelled, so the rest stay unopened.
    virtual bool reached(int done) = 0;
};

// Makes the progress for `total` files; tests give their own.
using OpenProgressMaker = std::function<std::unique_ptr<OpenProgress>(int total)>;

// A progress dialog with Cancel over `parent`, shown only once the files
// take longer than half a second. Until then it lets the window system's
// other events through (painting, the area's updates), but not the user's.
std::unique_ptr<OpenProgress> openProgressDialog(QWidget* parent, int total);

} // namespace tv
