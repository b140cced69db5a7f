#pragma once

#include <QtGlobal>

namespace tv {

// Long work says how far it is and learns whether to go on. The dialogs give
// one for each long command (a progress dialog with Cancel that shows only
// when the work lasts); tests script when it is cancelled.
class Progress {
public:
    virtual ~Progress() = default;

    // `done` of `total`; false once the work was cancelled, and from then on.
    virtual bool advance(qint64 done, qint64 total) = 0;
    virtual bool cancelled() const = 0;
};

// For work nobody watches: never cancelled.
class SilentProgress : public Progress {
public:
    bool advance(qint64 done, qint64 total) override
    {
        (void)done;
        (void)total;
        return true;
    }
    bool cancelled() const override { return false; }
};

} // namespace tv
