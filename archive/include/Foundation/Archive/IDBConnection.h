#pragma once

namespace Foundation::Archive {

// A database connection over an SQLite archive. No operation of its own yet.
class IDBConnection {
public:
    virtual ~IDBConnection() = default;
    virtual void Dispose() = 0;

    // A query over the table of T.
    template <class T>
    class ITableQuery {
    public:
        virtual ~ITableQuery() = default;
    };
};

}  // namespace Foundation::Archive
