// tarvo-gateway-passwd: adds a user to the gateway's users file, or gives an
// existing user a new password or role. The password is read from standard
// input (asked twice, without echo, on a terminal), never from the command line.
#include "gateway/access/new_password_input.h"
#include "gateway/access/password_hash.h"
#include "gateway/access/users_file.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// The exit statuses tell a mistake on the command line (2) from a password that could not be read,
// hashed or stored (1).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage = "usage: tarvo-gateway-passwd [--role viewer|operator|engineer] USERS_FILE USER\n"
                               "Reads USER's new password from standard input and writes USER's line to USERS_FILE\n"
                               "(made readable by its owner only). The role is viewer unless --role names another.\n";

// A null `problem` means that help was asked for: the text goes to standard output and the status
// is 0. Otherwise the problem and the text go to standard error.
int usage(const char* problem) {
    if (problem) std::fprintf(stderr, "tarvo-gateway-passwd: %s\n", problem);
    std::fputs(kUsage, problem ? stderr : stdout);
    return problem ? kExitUsage : kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace tarvo::gateway;
    QStringList arguments = app.arguments().mid(1);
    // Without --role the account is handed on as a viewer, even when the user already exists, so a
    // mere change of password must repeat the role.
    Role role = Role::Viewer;
    QStringList positional;
    // Options may stand before, between or after the two names. Arguments are taken in order, so
    // --help answers as soon as it is reached, and the last of several --role options counts.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--help" || argument == u"-h") return usage(nullptr);
        if (argument == u"--role") {
            if (i + 1 >= arguments.size()) return usage("--role needs a role");
            // The ++i steps over the role, which would otherwise be taken as a file or user name
            // in the next round. The check above makes sure that there is such an argument.
            const auto parsed = parseRole(arguments.at(++i));
            if (!parsed) return usage("the role must be viewer, operator or engineer");
            role = *parsed;
        } else if (argument.startsWith(u"-")) {
            // A misspelt option is refused instead of being taken for a name. A file whose name
            // starts with '-' can be given as "./-name".
            return usage("unknown option");
        } else {
            positional << argument;
        }
    }
    if (positional.size() != 2) return usage("expected USERS_FILE and USER");
    const QString& path = positional.at(0);
    const QString& user = positional.at(1);
    // Checked before the password is asked for, so that nobody types it twice only to be refused
    // for the name.
    if (!validUserName(user)) return usage("the user name must be 1 to 64 letters, digits, '.', '_', '-' or '@'");

    // The prompts go to standard error, which leaves standard output to the final message.
    const NewPasswordInput input = readNewPassword(stdin, stderr);
    if (!input.password) {
        std::fprintf(stderr, "tarvo-gateway-passwd: %s\n", qPrintable(input.error));
        return kExitFailed;
    }
    const QByteArray hash = hashPassword(*input.password);
    if (hash.isEmpty()) {
        std::fputs("tarvo-gateway-passwd: the password could not be hashed\n", stderr);
        return kExitFailed;
    }
    // An empty string means that the account was stored. Only the hash is passed on, not the
    // password.
    if (const QString error = storeUserAccount(path, UserAccount{user, role, hash}); !error.isEmpty()) {
        std::fprintf(stderr, "tarvo-gateway-passwd: %s\n", qPrintable(error));
        return kExitFailed;
    }
    std::fprintf(stdout, "%s is now %s in %s\n", qPrintable(user), qPrintable(roleName(role)), qPrintable(path));
    return kExitOk;
}
