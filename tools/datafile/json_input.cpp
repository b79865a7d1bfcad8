#include "json_input.h"

#include <set>
#include <string>
#include <vector>

#include "text/messages.h"

namespace zk::datafile {
namespace {

// Follows the parse: the objects and arrays open, the keys seen in each
// object, and where the parse stands, for the messages.
class OpenValues {
public:
    void start(bool object) {
        if (static_cast<int>(open_.size()) >= MostJsonLevels) {
            std::string at = where();
            if (at.size() > 40) at = at.substr(0, 37) + "...";
            throw JsonInputError(fillIn(tr("objects and arrays nested more than {0} levels deep, at {1}"),
                                        {std::to_string(MostJsonLevels), at}));
        }
        element();
        open_.push_back(Level{object, {}, {}, 0});
    }
    void end() { open_.pop_back(); }
    void key(const std::string& name) {
        Level& level = open_.back();
        level.key = name;
        if (!level.keys.insert(name).second) throw JsonInputError(fillIn(tr("{0}: given twice"), {where()}));
    }
    // A value that is no object or array.
    void element() {
        if (!open_.empty() && !open_.back().object) ++open_.back().elements;
    }

private:
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string key;  // the member being read
        int elements;     // of an array, counting the one being read
    };

    // As the field messages name it: teams[2].days[3].vetel, counting from 1.
    std::string where() const {
        std::string path;
        for (const Level& level : open_) {
            if (level.object && !level.keys.empty()) {
                if (!path.empty()) path += '.';
                path += level.key;
            } else if (!level.object && level.elements > 0) {
                path += "[" + std::to_string(level.elements) + "]";
            }
        }
        return path.empty() ? std::string(tr("(top level)")) : path;
    }

    std::vector<Level> open_;
};

}  // namespace

Json readDataFileJson(std::istream& in) {
    OpenValues open;
    const Json::parser_callback_t follow = [&open](int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        switch (event) {
            case Event::object_start: open.start(true); break;
            case Event::array_start: open.start(false); break;
            case Event::object_end:
            case Event::array_end: open.end(); break;
            case Event::key: open.key(parsed.get<std::string>()); break;
            case Event::value: open.element(); break;
        }
        return true;
    };
    return Json::parse(in, follow);
}

}  // namespace zk::datafile
