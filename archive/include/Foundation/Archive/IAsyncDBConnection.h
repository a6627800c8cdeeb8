#pragma once

namespace Foundation::Archive {

// An asynchronous database connection over an SQLite archive.
class IAsyncDBConnection {
public:
    virtual ~IAsyncDBConnection() = default;

    // An asynchronous query over the table of T.
    template <class T>
    class IAsyncTableQuery {
    public:
        virtual ~IAsyncTableQuery() = default;
    };
};

}  // namespace Foundation::Archive
