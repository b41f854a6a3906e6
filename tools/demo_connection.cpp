// tarvo-demo-connection NAME ADDRESS[:PORT] PASSWORD-FILE [CONNECTION-FILE]
//
// Writes a saved connection for a unit on the network into CONNECTION-FILE
// (by default the user's connection file, the program's own), with its
// password (read from the first line of PASSWORD-FILE, never from the
// command line) in the desktop's credential store, as the Edit Connection
// dialog would. The demo uses it to prepare a private folder in which the
// program connects to the simulated unit.
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "connection/connection_database.h"
#include "connection/connection_file_location.h"
#include "connection/connection_target.h"
#include "connection/qt/keychain_credential_store.h"
#include "connection/saved_connections.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s NAME ADDRESS[:PORT] PASSWORD-FILE [CONNECTION-FILE]\n", argv[0]);
        return 2;
    }
    const std::string file = argc == 5 ? std::string(argv[4]) : tarvo::defaultConnectionFilePath();
    if (file.empty()) {
        std::fprintf(stderr, "no home folder: name the connection file\n");
        return 2;
    }
    if (argc == 4) tarvo::createConnectionFileFolder(file);
    std::string password;
    std::ifstream in(argv[3]);
    if (!in || !std::getline(in, password)) {
        std::fprintf(stderr, "cannot read the password file %s\n", argv[3]);
        return 2;
    }
    if (!tarvo::isValidUnitAddress(argv[2])) {
        std::fprintf(stderr, "not a unit address: %s\n", argv[2]);
        return 2;
    }
    tarvo::KeychainCredentialStore store;
    tarvo::SavedConnections saved(&store, file);
    tarvo::ConnectionDatabase database;
    saved.load(database); // a missing file is an empty list
    tarvo::ConnectionEntry entry;
    entry.name = argv[1];
    entry.useEthernet = true;
    entry.ipAddress = argv[2];
    entry.password = password;
    database.add(entry);
    if (!saved.passwordsKept())
        std::fprintf(stderr, "no credential store answers: the program will ask for the password\n");
    if (!saved.save(database).ok) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
