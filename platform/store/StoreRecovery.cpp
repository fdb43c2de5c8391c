/*
 * Salvages preference rows from a damaged SQLite database by scanning a scratch copy twice,
 * forwards and then by descending rowid. Both scans share one set of accepted keys, so a row
 * reached from both ends is returned once and the forward scan's version wins. An SQLite error
 * ends a scan without being reported, and the rows gathered before it are kept.
 */
#include "platform/store/StoreRecovery.h"

#include "platform/store/StoreFiles.h"

#include <cstring>
#include <set>
#include <sqlite3.h>

namespace engine {
namespace {

// Any step result other than SQLITE_ROW ends the loop, so a corruption error looks like the end of
// the table.
void ReadRows(sqlite3* db, const char* sql, std::set<std::string>& seen,
              std::vector<StoreRecovery::Row>& rows) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (key == nullptr || type == nullptr || seen.count(key) != 0) {
            continue;
        }
        StoreRecovery::Row row{key, type, std::int64_t{0}};
        switch (sqlite3_column_type(statement, 2)) {
        case SQLITE_INTEGER:
            row.value = static_cast<std::int64_t>(sqlite3_column_int64(statement, 2));
            break;
        case SQLITE_FLOAT:
            row.value = sqlite3_column_double(statement, 2);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 2));
            // SQLite gives a null pointer for a zero-length blob, hence the fallback literal. The
            // explicit byte count keeps embedded zero bytes.
            row.value = std::string(text != nullptr ? text : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
            break;
        }
        // NULL values are skipped; this continues the while loop, not the switch.
        default:
            continue;
        }
        if (row.type != "int" && row.type != "float" && row.type != "string") {
            continue;
        }
        // Recorded before the move empties the row, and only once it is accepted, so a rejected
        // row does not block a good one with the same key in the second scan.
        seen.insert(row.key);
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
}

} // namespace

std::vector<StoreRecovery::Row> StoreRecovery::ReadableRows(const std::filesystem::path& damaged,
                                                            const std::filesystem::path& scratch) {
    std::vector<Row> rows;
    try {
        StoreFiles::Copy(damaged, scratch);
    } catch (const std::exception&) {
        // The copy may have failed halfway, with the database written but not its log.
        StoreFiles::Remove(scratch);
        return rows;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Lets SQLite read a file shorter than its header says (cut off by a crash or a full disk).
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        std::set<std::string> seen;
        // A scan stops at the first damaged page; from the other end it reaches the rows behind it.
        ReadRows(db, "SELECT key, type, value FROM prefs", seen, rows);
        ReadRows(db, "SELECT key, type, value FROM prefs ORDER BY rowid DESC", seen, rows);
    }
    // Also needed when opening failed, since SQLite usually hands back a handle even then; closing
    // a null one does nothing.
    sqlite3_close_v2(db);
    StoreFiles::Remove(scratch);
    return rows;
}

} // namespace engine
