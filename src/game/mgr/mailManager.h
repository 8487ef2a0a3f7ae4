// mailMgr: the mail box.
// Stand-in: the list-loaded flag that the notification dots and pushes reset; the rest comes with the
// social features.
#pragma once

namespace mailMgr {

// Forgets the state (the account switch).
void reload();
// Whether the mail list has been fetched; false makes the mail box fetch it again when it next opens.
void setHasSendMailRequest(bool loaded);
bool getHasSendMailRequest();

}  // namespace mailMgr
