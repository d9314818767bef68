#pragma once
// The list of players as players list writes it: a line of position, name
// and nickname for each, or a JSON array of objects with those three keys.
// A million players make tens of megabytes: the rows are written as they
// come, through a buffer, each JSON text made here byte by byte (as
// nlohmann::json writes it) rather than through a JSON value of its own.
#include <ostream>
#include <string>
#include <string_view>

namespace zolk {

class ListWriter {
public:
    ListWriter(std::ostream& out, bool json) : out_(out), json_(json) {}
    // False once the output fails: the list stops there.
    bool player(int position, std::string_view name, std::string_view nickname);
    // Closes the list, and writes what the buffer holds.
    void end();

private:
    bool flush();
    // A text of the board as a JSON string, or as a plain field.
    void text(std::string_view dosText);

    std::ostream& out_;
    bool json_;
    bool first_ = true;
    std::string buffer_;
};

}  // namespace zolk
