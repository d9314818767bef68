#pragma once
// A write that cannot be done fails as a write, with its reason, instead of
// ending the program by a signal: SIGPIPE (the reader of standard output has
// gone, EPIPE) and SIGXFSZ (a file would grow past the file-size limit,
// EFBIG) are ignored. The file layer then cleans up and says why, and
// --check ends with its status for an answer that could not be written.
namespace zolk {

void letWritesFail();

}  // namespace zolk
