// A minimal X session manager (XSMP over ICE, on libSM) for tests: it lets
// clients register, gives a client new to the session its first checkpoint
// at once (as every session manager does), asks them to save themselves
// when told to, and reports what they answer.
//
//   daixi_xsmp_manager
//
// First line on stdout: "listening <network ids>", the value for the
// clients' SESSION_MANAGER. Then one event per line as it happens:
//   registered <client id> | first-checkpoint | interact-request | interact-granted |
//   interact-done cancel=<0|1> | save-done success=<0|1> |
//   shutdown-cancelled | die | save-complete | connection-closed
// Commands, one per line on stdin:
//   save <shutdown 0|1> <interact none|errors|any> [local|global|both] [fast]
//     sends SaveYourself to every client; once all have answered, a
//     shutdown ends in Die (or ShutdownCancelled if one cancelled) and a
//     checkpoint in SaveComplete. A command that comes while a save is
//     still going on waits for its end, as XSMP allows one at a time.
//   quit
// Only local (unix socket) connections are accepted, without authentication.
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Client
{
    SmsConn sms = nullptr;
    IceConn ice = nullptr;
    bool saving = false;
};

std::vector<IceConn> connections; // accepted ICE connections
std::map<IceConn, Client> clients; // those that have set up XSMP
std::vector<IceListenObj> listeners;
bool shutdownAsked = false;
bool cancelled = false;
bool saveInProgress = false;
std::deque<std::string> waiting; // commands that came during a save

bool command(const std::string &line);

void say(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

Client *clientOf(SmsConn sms)
{
    for (auto &[ice, client] : clients) {
        if (client.sms == sms)
            return &client;
    }
    return nullptr;
}

void finishSaveIfDone();

void dropConnection(IceConn ice)
{
    std::erase(connections, ice);
    if (auto found = clients.find(ice); found != clients.end()) {
        SmsCleanUp(found->second.sms);
        clients.erase(found);
        say("connection-closed");
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    finishSaveIfDone(); // a client that left has nothing more to say
}

// Once every client has answered the save request, the session goes on.
void finishSaveIfDone()
{
    if (!saveInProgress)
        return;
    for (auto &[ice, client] : clients) {
        if (client.saving)
            return;
    }
    for (auto &[ice, client] : clients) {
        if (!shutdownAsked)
            SmsSaveComplete(client.sms);
        else if (cancelled)
            SmsShutdownCancelled(client.sms);
        else
            SmsDie(client.sms);
    }
    say(!shutdownAsked ? "save-complete" : cancelled ? "shutdown-cancelled" : "die");
    shutdownAsked = cancelled = saveInProgress = false;
    while (!saveInProgress && !waiting.empty()) {
        const std::string next = waiting.front();
        waiting.pop_front();
        command(next);
    }
}

Status registerClient(SmsConn sms, SmPointer, char *previousId)
{
    char *id = previousId ? previousId : SmsGenerateClientID(sms);
    if (!id)
        return 0;
    SmsRegisterClientReply(sms, id);
    say("registered %s", id);
    const bool newToSession = id != previousId;
    if (newToSession)
        std::free(id);
    Client *client = clientOf(sms);
    if (newToSession && client && !saveInProgress) {
        saveInProgress = client->saving = true;
        SmsSaveYourself(sms, SmSaveLocal, False, SmInteractStyleNone, False);
        say("first-checkpoint");
    }
    return 1;
}

void interactRequest(SmsConn sms, SmPointer, int)
{
    say("interact-request");
    SmsInteract(sms);
    say("interact-granted");
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    say("interact-done cancel=%d", cancelShutdown ? 1 : 0);
    if (cancelShutdown)
        cancelled = true;
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn sms, SmPointer)
{
    SmsSaveYourselfPhase2(sms);
}

void saveYourselfDone(SmsConn sms, SmPointer, Bool success)
{
    say("save-done success=%d", success ? 1 : 0);
    if (Client *client = clientOf(sms))
        client->saving = false;
    finishSaveIfDone();
}

void closeConnection(SmsConn sms, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    if (Client *client = clientOf(sms))
        dropConnection(client->ice);
}

void setProperties(SmsConn, SmPointer, int count, SmProp **props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn sms, SmPointer)
{
    SmsReturnProperties(sms, 0, nullptr);
}

Status newClient(SmsConn sms, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    const IceConn ice = SmsGetIceConnection(sms);
    clients[ice] = Client{sms, ice, false};
    return 1;
}

Bool acceptLocal(char *)
{
    return True;
}

void ignoreIoError(IceConn) {}

void accept(IceListenObj listener)
{
    IceAcceptStatus status;
    IceConn ice = IceAcceptConnection(listener, &status);
    if (!ice)
        return;
    // The connection set-up and the XSMP set-up follow as messages.
    connections.push_back(ice);
}

bool command(const std::string &line)
{
    std::istringstream words(line);
    std::string verb, interact, type, fast;
    int shutdown = 0;
    words >> verb;
    if (verb == "quit")
        return false;
    if (verb != "save" || !(words >> shutdown >> interact)) {
        say("error unknown command: %s", line.c_str());
        return true;
    }
    if (saveInProgress) {
        waiting.push_back(line);
        return true;
    }
    words >> type >> fast;
    const int style = interact == "any"      ? SmInteractStyleAny
                      : interact == "errors" ? SmInteractStyleErrors
                                             : SmInteractStyleNone;
    const int saveType = type == "local" ? SmSaveLocal : type == "global" ? SmSaveGlobal : SmSaveBoth;
    shutdownAsked = shutdown != 0;
    cancelled = false;
    saveInProgress = !clients.empty();
    for (auto &[ice, client] : clients) {
        client.saving = true;
        SmsSaveYourself(client.sms, saveType, shutdownAsked, style, fast == "fast");
    }
    if (clients.empty())
        say("error no client");
    return true;
}

} // namespace

int main()
{
    char error[256] = {};
    if (!SmsInitialize("daixi-test", "1.0", newClient, nullptr, acceptLocal, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    IceSetIOErrorHandler(ignoreIoError);
    int count = 0;
    IceListenObj *all = nullptr;
    if (!IceListenForConnections(&count, &all, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    std::string ids;
    for (int i = 0; i < count; ++i) {
        char *id = IceGetListenConnectionString(all[i]);
        if (std::strncmp(id, "local/", 6) == 0) {
            IceSetHostBasedAuthProc(all[i], acceptLocal);
            listeners.push_back(all[i]);
            ids += (ids.empty() ? "" : ",") + std::string(id);
        }
        std::free(id);
    }
    if (listeners.empty()) {
        std::fprintf(stderr, "no local transport to listen on\n");
        return 1;
    }
    say("listening %s", ids.c_str());

    std::string pending;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (IceListenObj listener : listeners)
            fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        const std::vector<IceConn> order = connections;
        for (IceConn ice : order)
            fds.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        size_t at = 1;
        for (IceListenObj listener : listeners) {
            if (fds[at++].revents & POLLIN)
                accept(listener);
        }
        for (IceConn ice : order) {
            if (fds[at++].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError ||
                    IceConnectionStatus(ice) == IceConnectRejected)
                    dropConnection(ice);
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, size_t(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && !command(line))
                    return 0;
            }
        }
    }
    return 0;
}
