#pragma once
// Every change this program makes to a file goes through here: the locks,
// the side copies, the new content and its putting in place. What it
// promises, whoever runs the program and whatever the board's files are:
//
// - Locks and side copies are the program's own files. One is made only
//   where nothing stands under its name (O_CREAT|O_EXCL|O_NOFOLLOW), with
//   mode 0600 or the data file's mode where that is stricter. A name that is
//   there and is not a plain file (a link, a pipe, a directory, a device) is
//   never opened, written or waited on: the change is refused, and the
//   refusal names it. A plain file there is another holder's lock: it is
//   waited for three seconds, then removed and replaced by our own, never cut
//   through its name. A side copy is written and read back through the one
//   descriptor that made it. Ours are removed only while the name is still
//   the file we made, so a lock another holder took over stays theirs; every
//   one is noted for a stop (platform/held_files.h) while it lives.
// - Data files open only as plain files (a pipe or a device under a data
//   file's name is refused, never hung on); a symbolic link is followed only
//   as platform/dosfs.h says, and a change lands in the file it leads to.
// - New content keeps the file what it is to the board. Where the file has
//   one name and its owner, group, mode and extended attributes (ACLs among
//   them) can all be given to a new file, the new content is written to
//   "<file>.zolknew-<pid>" beside it, synced and renamed over it. Otherwise
//   (more names, another owner or a group we cannot give, an attribute we
//   cannot set, a directory we cannot create in) it is written into the file
//   itself, once the old content is kept whole and synced in
//   "<file>.zolkold" beside it; the copy goes when the new content is
//   synced, and is put back if the write fails.
// - One record changes where it lies (files/record_change.h): under the
//   file's lock, read again, merged and written in one write at its place,
//   synced; no other byte changes. A failed write or sync puts the record's
//   old bytes back, and a stop leaves the old record or the new one.
// - Whatever fails and whenever the program is stopped, no content is lost:
//   the file holds its old content or its new one, or (stopped in the middle
//   of a write in place) its old content is whole in "<file>.zolkold", which
//   the next run offers to put back before it reads or changes the file.
// - A file this user may not write is not changed. A failed step comes back
//   as a FileFailure (files/file_failure.h) naming the file and the system's
//   reason; the screens turn it into their messages.
// - The layer never writes to a screen and never ends the program. What the
//   operator must hear or answer goes through the OperatorTalk its caller
//   hands in (files/operator_talk.h): before a change waits or works, the
//   operator's screen is brought up; before the first change in a run to a
//   file that has a twin (a name that differs only in letter case), the
//   operator is told of both; old content left by a stopped change is offered
//   back. Everything else comes back to the caller to tell.
//
// How a change goes. The caller hands in its talk with the board's files and
// the clock of the lock wait:
//
//     FileWork work{fs, clock, talk};
//
// A change built from the old content (a list, the player file) first makes
// the side copy, which is the file's lock; the first steps (beforeChange)
// come with it. The new content comes from the copy, and the copy goes
// after, whatever happened:
//
//     SideCopy copy;
//     Failure failure = lockWithSideCopy(work, name, copy);
//     if (!failure)
//         failure = writeNewContent(work, name, &copy, [&](DosFile& out) {
//             DosFile old = copy.reader(OpenMode::readBinary);
//             return old && ...write the new content from old into out...;
//         });
//     copy.remove();
//     if (failure) ...tell the operator (console/failure_lines.h)...
//
// A list keeps its copy as its lock where the old content had to be kept
// aside (failure->keptIn), so that the nodes keep away until the next run
// offers it back: files/list_rewrite.h makes the lists' changes in one place.
// A change of the whole content that reads nothing of the old one writes it
// at once:
//
//     Failure failure = writeNewContent(work, name, nullptr, write);
//
// A read, or a change made on the open file, takes the lock and opens:
//
//     LockedOpen opened = openLocked(work, name, OpenMode::readBinary);
//     ...read opened.file, close it...
//     unlockFile(work.fs, name);

#include "files/data_files.h"      // openDataFile: reads
#include "files/file_failure.h"    // FileFailure: how a step fails
#include "files/first_steps.h"     // beforeChange: what every change does first
#include "files/locked_open.h"     // openLocked: the lock, then the open file
#include "files/locks.h"           // lockFile, unlockFile
#include "files/new_content.h"     // writeNewContent, putNewContent
#include "files/operator_talk.h"   // OperatorTalk, FileWork: what the caller hands in
#include "files/record_change.h"   // changeRecord: one record written where it lies
#include "files/side_copy.h"       // SideCopy, lockWithSideCopy
