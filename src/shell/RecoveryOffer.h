#pragma once

namespace tv {

class Dialogs;
class frmMain;

// At start: the unsaved analyses that programs no longer running left in the
// recovery folder, offered once. Recover opens each in a new window of its
// kind with its title, its file name and the modified mark, keeps them in
// this program's own folder and removes what was left; Discard removes it;
// Later keeps it for the next start. An entry that cannot be read is left
// out and said in one message.
void offerRecovery(frmMain& main, Dialogs& dialogs);

} // namespace tv
