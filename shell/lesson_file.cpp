// The lesson loader. Records are read from the first to the last and each
// one is walked from its last character to its first, every finished line
// going to the head of the list: since the records are stored last-first,
// the list comes out in document order. A line is built from its end, so
// dropping its last character whenever it grows past 80 keeps exactly its
// first 80.
#include "lesson_file.h"

#include <algorithm>
#include <cstring>

#include "letters.h"
#include "memory_budget.h"
#include "record_file.h"

namespace {

// A line as it is being built, its characters in reverse order.
struct LineBuffer {
    std::string reversed;
};

// The walk has reached an "@": the line is complete.
LineList push_line(LineList head, LineBuffer& buffer) {
    auto* node = static_cast<LineNode*>(take_memory(sizeof(LineNode)));
    node->length = static_cast<uint8_t>(buffer.reversed.size());
    std::copy(buffer.reversed.rbegin(), buffer.reversed.rend(), node->text);
    node->next = head;
    buffer.reversed.clear();
    return node;
}

void put_in_front(LineBuffer& buffer, char ch) {
    buffer.reversed += ch;
    if (buffer.reversed.size() > LINE_CAPACITY) buffer.reversed.erase(buffer.reversed.begin());
}

// The text of one record, at most 250 bytes whatever its length byte says.
std::string record_text(const unsigned char* record) {
    size_t length = std::min<size_t>(record[0], RECORD_TEXT_CAPACITY);
    return std::string(reinterpret_cast<const char*>(record + 1), length);
}

}  // namespace

std::string line_text(const LineNode& node) { return std::string(node.text, node.length); }

LineList load_lesson(const std::string& file_name, AdapterKind kind) {
    RecordFile file = open_record_file(file_name, LESSON_RECORD_SIZE, LESSON_FILE_MOST_RECORDS);
    LineList head = nullptr;
    LineBuffer buffer;
    unsigned char record[LESSON_RECORD_SIZE];
    do {
        read_next_record(file, record);
        // A mark at the start of a record has no letter before it in this
        // record, so it is dropped even when the document has one there.
        std::string text = convert_marks(record_text(record), kind);
        for (size_t at = text.size(); at-- > 0;) {
            if (text[at] == LINE_MARK) {
                head = push_line(head, buffer);
            } else {
                put_in_front(buffer, text[at]);
            }
        }
    } while (!at_end_of_file(file));
    close_record_file(file);
    return head;  // text before the document's first "@" is dropped
}
