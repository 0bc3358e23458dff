// A minimal X session manager (XSMP over libSM/libICE) for the stress cases:
// it registers clients as any session manager does, sends them the first
// checkpoint, and on the command "logout" on its standard input asks every
// client to save and end ("checkpoint": only to save), granting interaction
// when asked. What happens is
// printed one event a line on its standard output:
//   listening <network ids>       registered            interact-request
//   interact-done cancel=<0|1>    save-done success=<0|1>
//   shutdown-cancelled            die                   closed
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Client {
    SmsConn conn = nullptr;
    bool shuttingDown = false;
    bool cancelled = false;
};

std::vector<Client *> clients;
std::vector<IceConn> connections;

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Status registerClient(SmsConn conn, SmPointer data, char *previousId)
{
    auto *client = static_cast<Client *>(data);
    char *id = previousId ? previousId : SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    if (!previousId) {
        free(id);
        // A client new to the session gets its first checkpoint at once.
        SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    }
    client->shuttingDown = false;
    say("registered");
    return 1;
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    say("interact-request");
    SmsInteract(conn);
}

void interactDone(SmsConn conn, SmPointer data, Bool cancel)
{
    auto *client = static_cast<Client *>(data);
    say(std::string("interact-done cancel=") + (cancel ? "1" : "0"));
    if (cancel && client->shuttingDown) {
        client->cancelled = true;
        SmsShutdownCancelled(conn);
        say("shutdown-cancelled");
    }
}

void saveYourselfDone(SmsConn conn, SmPointer data, Bool success)
{
    auto *client = static_cast<Client *>(data);
    say(std::string("save-done success=") + (success ? "1" : "0"));
    if (client->shuttingDown && !client->cancelled) {
        SmsDie(conn);
        say("die");
    } else {
        SmsSaveComplete(conn);
    }
    client->shuttingDown = false;
}

void closeConnection(SmsConn conn, SmPointer data, int count, char **reasons)
{
    auto *client = static_cast<Client *>(data);
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    std::erase(connections, ice);
    std::erase(clients, client);
    delete client;
    say("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp **props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void phase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

Status newClient(SmsConn conn, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    auto *client = new Client;
    client->conn = conn;
    clients.push_back(client);
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client = {registerClient, client};
    callbacks->interact_request = {interactRequest, client};
    callbacks->interact_done = {interactDone, client};
    callbacks->save_yourself_request = {saveYourselfRequest, client};
    callbacks->save_yourself_phase2_request = {phase2Request, client};
    callbacks->save_yourself_done = {saveYourselfDone, client};
    callbacks->close_connection = {closeConnection, client};
    callbacks->set_properties = {setProperties, client};
    callbacks->delete_properties = {deleteProperties, client};
    callbacks->get_properties = {getProperties, client};
    return 1;
}

// Local clients only, and no authentication data: accept them by host.
Bool anyHost(char *) { return True; }

// A logout asks every client to save and end; a checkpoint only to save.
// Either lets them interact with the user, as a desktop's session does.
void saveYourself(bool shutdown)
{
    for (Client *client : clients) {
        client->shuttingDown = shutdown;
        client->cancelled = false;
        SmsSaveYourself(client->conn, SmSaveBoth, shutdown, SmInteractStyleAny, False);
    }
}

} // namespace

// A client that dies is a normal event here, not a reason to exit (libICE's
// default handler would end the manager).
void ignoreIoError(IceConn) {}

int main()
{
    IceSetIOErrorHandler(ignoreIoError);
    char error[256] = {};
    if (!SmsInitialize("daixi-stress", "1.0", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "xsmp_manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "xsmp_manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char *ids = IceComposeNetworkIdList(count, listeners);
    say(std::string("listening ") + ids);
    free(ids);

    std::string input;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn ice : connections)
            fds.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents) {
            char buffer[256];
            ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                return 0;
            input.append(buffer, n);
            for (size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                if (input.compare(0, end, "logout") == 0)
                    saveYourself(true);
                else if (input.compare(0, end, "checkpoint") == 0)
                    saveYourself(false);
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!fds[1 + i].revents)
                continue;
            IceAcceptStatus status;
            IceConn ice = IceAcceptConnection(listeners[i], &status);
            if (!ice)
                continue;
            IceConnectStatus state;
            while ((state = IceConnectionStatus(ice)) == IceConnectPending)
                IceProcessMessages(ice, nullptr, nullptr);
            if (state == IceConnectAccepted)
                connections.push_back(ice);
            else
                IceCloseConnection(ice);
        }
        std::vector<IceConn> ready;
        for (size_t i = 1 + count; i < fds.size(); ++i) {
            if (fds[i].revents)
                ready.push_back(connections[i - 1 - count]);
        }
        for (IceConn ice : ready) {
            if (std::find(connections.begin(), connections.end(), ice) == connections.end())
                continue;
            if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) {
                // The client went away without saying goodbye.
                for (Client *client : clients) {
                    if (SmsGetIceConnection(client->conn) == ice) {
                        SmsCleanUp(client->conn);
                        std::erase(clients, client);
                        delete client;
                        break;
                    }
                }
                IceSetShutdownNegotiation(ice, False);
                IceCloseConnection(ice);
                std::erase(connections, ice);
                say("closed");
            }
        }
    }
}
