#include "entry/store_messages.h"

#include <cerrno>

namespace zk::entry {

Cp852View readOnlyMessage(const DataStore& store) {
    if (!store.readOnly()) return {};
    if (store.lockOutcome() == LockOutcome::NotCarried) {
        return "Csak olvasás: a mappa nem tart zárolást, két program egyszerre írhatná."_cp852;
    }
    return "Csak olvasás: ebbe a mappába nem lehet írni."_cp852;
}

namespace {

Cp852View backupMessage(files::FileKind kind) {
    switch (kind) {
        case files::FileKind::Folder: return "Nem mentettem: a 15korvex.bak mappa, nem fájl; nem írtam semmit."_cp852;
        case files::FileKind::Link:
            return "Nem mentettem: a 15korvex.bak hivatkozás (link), nem fájl; nem írtam semmit."_cp852;
        case files::FileKind::Fifo: return "Nem mentettem: a 15korvex.bak FIFO, nem fájl; nem írtam semmit."_cp852;
        case files::FileKind::Device: return "Nem mentettem: a 15korvex.bak eszköz, nem fájl; nem írtam semmit."_cp852;
        default: return "Nem mentettem: a 15korvex.bak nem közönséges fájl; nem írtam semmit."_cp852;
    }
}

Cp852View replacedMessage(files::FileKind kind) {
    switch (kind) {
        case files::FileKind::Regular:
            return "Nem mentettem: az adatállomány helyén most nem adatállomány van."_cp852;
        case files::FileKind::Folder: return "Nem mentettem: az adatállomány helyén most egy mappa van."_cp852;
        case files::FileKind::Fifo: return "Nem mentettem: az adatállomány helyén most egy FIFO van."_cp852;
        case files::FileKind::Device: return "Nem mentettem: az adatállomány helyén most egy eszköz van."_cp852;
        case files::FileKind::Link:
            return "Nem mentettem: az adatállomány most hivatkozás, amely nem fájlra mutat."_cp852;
        default: return "Nem mentettem: az adatállomány helyén most nem fájl van."_cp852;
    }
}

}  // namespace

Cp852View saveFailureMessage(const SaveResult& result) {
    switch (result.failure) {
        case SaveFailure::None: return {};
        case SaveFailure::ReadOnly: return "Nem mentettem: az adatállomány csak olvasható."_cp852;
        case SaveFailure::LockBusy:
            return "Nem mentettem: egy másik program mentése nem ért véget; próbálja újra."_cp852;
        case SaveFailure::NeedsChoice:
            return "Nem mentettem: egy másik program is módosította, amit ez; válasszon."_cp852;
        case SaveFailure::NotOpen: return "Nem mentettem: a hibás adatállományt nem írom felül."_cp852;
        case SaveFailure::ChangedOnDisk: return "Nem mentettem: az adatállományt közben más program módosította."_cp852;
        case SaveFailure::DataFileGone: return "Nem mentettem: az adatállományt közben törölték."_cp852;
        case SaveFailure::DataFileReplaced: return replacedMessage(result.kind);
        case SaveFailure::BackupNotAFile: return backupMessage(result.kind);
        case SaveFailure::JournalFailed:
            if (result.systemError == ENOSPC) return "Nem mentettem: a naplót nem lehet írni, betelt a lemez."_cp852;
            return "Nem mentettem: a naplót (15korvex.jnl) nem lehet írni."_cp852;
        case SaveFailure::WriteFailed: break;
    }
    switch (result.systemError) {
        case ENOSPC: return "Nem sikerült menteni: betelt a lemez."_cp852;
        case EACCES:
        case EPERM:
        case EROFS: return "Nem sikerült menteni: a mappába nem lehet írni."_cp852;
        case ENOENT:
        case ENOTDIR: return "Nem sikerült menteni: az adatállomány mappája nem létezik."_cp852;
        case EISDIR: return "Nem sikerült menteni: a fájl helyén egy mappa van."_cp852;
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

Cp852View journalNoticeMessage(const DataStore& store) {
    switch (store.journalNotice()) {
        case JournalNotice::None: return {};
        case JournalNotice::SaveNotApplied:
            return "A napló egy mentéssel előbbre járt: az utolsó mentés nem került a fájlba."_cp852;
        case JournalNotice::FileChanged:
            return "Az adatállományt a naplón kívül más program írta: a napló nem egyezik vele."_cp852;
        case JournalNotice::Damaged: return "A napló sérült: a hibás bejegyzéseit kihagytam."_cp852;
        case JournalNotice::Unreadable: return "A naplót (15korvex.jnl) nem lehet olvasni."_cp852;
    }
    return {};
}

}  // namespace zk::entry
