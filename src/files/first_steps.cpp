/*
 * Runs the first steps of a change in order and returns only the leftover offer's result.
 */
#include "files/first_steps.h"

#include "files/leftovers.h"
#include "files/twins.h"

namespace zolk {

Failure beforeChange(FileWork& work, std::string_view name) {
    work.talk.beforeWaiting();
    tellOfTwinsOnce(work, name);
    return offerLeftover(work, name);
}

}  // namespace zolk
