// An editor's undo history, over one line of text. Each line of standard
// input is a command:
//   type TEXT   appends TEXT
//   erase N     erases the last N characters
//   undo        takes the last change back
//   redo        makes the last change taken back again, unless an edit came since
//   show        prints the text and how many changes can be undone and redone
//
//   undo_history <file
#include <stack/Stack.hpp>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace {

// A change at the end of the text: what it removed, then what it added.
struct Change {
    std::string removed;
    std::string added;
};

class Editor {
public:
    void type(const std::string& typed) { make(Change{"", typed}); }

    void erase(std::size_t count)
    {
        count = std::min(count, text.size());
        make(Change{text.substr(text.size() - count), ""});
    }

    // Gives false when there is nothing to undo.
    bool undo()
    {
        auto change = history.tryPop();
        if (!change) {
            return false;
        }
        replaceEnd(change->added.size(), change->removed);
        undone.push(std::move(*change));
        return true;
    }

    // Gives false when there is nothing to redo.
    bool redo()
    {
        auto change = undone.tryPop();
        if (!change) {
            return false;
        }
        replaceEnd(change->removed.size(), change->added);
        history.push(std::move(*change));
        return true;
    }

    void show() const
    {
        std::cout << '"' << text << "\" (" << history.size() << " to undo, " << undone.size()
                  << " to redo)\n";
    }

private:
    // Applies a new change: the changes undone before it cannot be redone.
    void make(Change change)
    {
        replaceEnd(change.removed.size(), change.added);
        history.push(std::move(change));
        undone.clear();
    }

    // Replaces the last length characters of the text by replacement.
    void replaceEnd(std::size_t length, const std::string& replacement)
    {
        text.resize(text.size() - length);
        text += replacement;
    }

    std::string text;
    lifo::Stack<Change> history;  // the last change on top
    lifo::Stack<Change> undone;   // the last change undone on top
};

}  // namespace

int main()
{
    Editor editor;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words{line};
        std::string command;
        words >> command;
        std::string argument;
        std::getline(words >> std::ws, argument);
        if (command == "type") {
            editor.type(argument);
        } else if (command == "erase") {
            editor.erase(std::stoul(argument));
        } else if (command == "undo") {
            if (!editor.undo()) {
                std::cout << "nothing to undo\n";
            }
        } else if (command == "redo") {
            if (!editor.redo()) {
                std::cout << "nothing to redo\n";
            }
        } else if (command == "show") {
            editor.show();
        } else {
            std::cout << "unknown command: " << line << '\n';
        }
    }
}
