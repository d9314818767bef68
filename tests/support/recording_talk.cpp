/*
 * A test operator that turns each call from the file layer into one text line appended to heard.
 * It answers offers of old content with putBack. outcomeName and kindName give the words used in
 * those lines. putOldContentBack records the offer first and then runs whileAsked, so a test can
 * change files while the question is pending. told drops the "wait" lines that beforeWaiting adds.
 */
#include "support/recording_talk.h"

#include <cstring>

namespace zolk::test {

const char* outcomeName(OldContentOutcome outcome) {
    switch (outcome) {
    case OldContentOutcome::putBack: return "put back";
    case OldContentOutcome::copyRemoved: return "copy removed";
    case OldContentOutcome::changedMeanwhile: return "changed meanwhile";
    case OldContentOutcome::notPutBack: return "not put back";
    case OldContentOutcome::notRemoved: return "not removed";
    case OldContentOutcome::lockRefused: return "lock refused";
    }
    // Reached only for a value that matches none of the enumerators.
    return "?";
}

const char* kindName(FileFailure::Kind kind) {
    switch (kind) {
    case FileFailure::Kind::failed: return "failed";
    case FileFailure::Kind::notALock: return "not a lock";
    case FileFailure::Kind::unsafeLink: return "unsafe link";
    case FileFailure::Kind::takenOver: return "taken over";
    case FileFailure::Kind::lockNotMade: return "lock not made";
    case FileFailure::Kind::leftover: return "leftover";
    }
    // Reached only for a value that matches none of the enumerators.
    return "?";
}

void RecordingTalk::twins(const std::string& directory, const std::string& spellings, const std::string& used) {
    heard.push_back("twins in " + directory + ": " + spellings + "; used " + used);
}

bool RecordingTalk::putOldContentBack(const std::string& file, const std::string& kept) {
    // The offer line is pushed before whileAsked runs, so anything recorded during the callback
    // comes after it.
    heard.push_back("offer " + file + " from " + kept + (putBack ? ": yes" : ": no"));
    if (whileAsked) whileAsked();
    return putBack;
}

void RecordingTalk::oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                                       const Failure& refusal) {
    std::string line = std::string(outcomeName(outcome)) + " " + file;
    // An error of 0 adds nothing; any other value adds its strerror text in parentheses.
    if (error) line += std::string(" (") + std::strerror(error) + ")";
    // When refusal holds a failure, its kind and file follow after a colon.
    if (refusal) line += std::string(": ") + kindName(refusal->kind) + " " + refusal->file;
    heard.push_back(line);
}

void RecordingTalk::refused(const FileFailure& failure) {
    heard.push_back(std::string("refused: ") + kindName(failure.kind) + " " + failure.file);
}

std::vector<std::string> RecordingTalk::told() const {
    std::vector<std::string> lines;
    for (const std::string& line : heard)
        if (line != "wait") lines.push_back(line);
    return lines;
}

}  // namespace zolk::test
