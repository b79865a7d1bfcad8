#include "entry/store_messages.h"

#include <cerrno>

namespace zk::entry {

Cp852View readOnlyMessage(const DataStore& store) {
    if (!store.readOnly()) return {};
    if (store.lockOutcome() == LockOutcome::HeldByOther) {
        return "Csak olvasás: az adatállományt egy másik adatbevitel írja."_cp852;
    }
    return "Csak olvasás: ebbe a mappába nem lehet írni."_cp852;
}

Cp852View saveFailureMessage(const SaveResult& result) {
    switch (result.failure) {
        case SaveFailure::None: return {};
        case SaveFailure::ReadOnly: return "Nem mentettem: az adatállomány csak olvasható."_cp852;
        case SaveFailure::NotOpen: return "Nem mentettem: a hibás adatállományt nem írom felül."_cp852;
        case SaveFailure::ChangedOnDisk: return "Nem mentettem: az adatállományt közben más program módosította."_cp852;
        case SaveFailure::WriteFailed: break;
    }
    switch (result.systemError) {
        case ENOSPC: return "Nem sikerült menteni: betelt a lemez."_cp852;
        case EACCES:
        case EPERM:
        case EROFS: return "Nem sikerült menteni: a mappába nem lehet írni."_cp852;
        default: return "Nem sikerült menteni az adatállományt."_cp852;
    }
}

Cp852View openFailureMessage(const OpenResult& result) {
    switch (result.outcome) {
        case OpenOutcome::Opened:
        case OpenOutcome::NoDataFile: return {};
        case OpenOutcome::Refused: return "Az adatállomány hibás (nem egész rekordok), nem írom felül."_cp852;
        case OpenOutcome::CannotRead: return "Az adatállományt nem lehet megnyitni."_cp852;
    }
    return {};
}

}  // namespace zk::entry
