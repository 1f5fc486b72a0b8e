#pragma once
// The main window: the attendant's working screen and the hub from which
// every other screen is opened. Its creation runs the login first; when the
// login does not succeed the window is never shown and the program ends.
//
// The upper part identifies the caller by telephone (the client's record, the
// call count and stand, the five latest orders); the order panel below takes
// the requester, the pick-up address, the destination, the route with its
// fares, the courier and an observation, and stores the order. Beside them the
// list of rented radios is refreshed every second, off the window's thread.

#include "forms/AppContext.h"
#include "forms/MainWindowLink.h"

#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QPushButton;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace rv {

class BackgroundQuery;
class CallerLine;
class WaitingCallsModel;
class DatasetGrid;
struct RowSet;
class LookupList;

class TfrmPrincipal : public QMainWindow, public MainWindowLink {
    Q_OBJECT

public:
    static constexpr const char *DesignedCaption = "Ravelto Moto Táxi 24 hs:";

    explicit TfrmPrincipal(AppContext &context, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // False after a cancelled login: the program ends without using this window.
    bool loginSucceeded() const { return m_loginSucceeded; }

    // MainWindowLink: what other screens may do to this window.
    QString telephone() const override;
    void handBackTelephone(const QString &telephone) override;
    void focusRequester() override;
    void reloadRentedRadios() override;

    // The one-second refresh of the rented radios (the timer's handler; tests
    // drive it directly instead of waiting for the timer). It sends the run of
    // prs_radio_locado on the refresh's own connection (the BackgroundQuery
    // named "radioRefresh"); the list follows when the rows come back.
    void timerTimer();

    // The text the status line shows about the refresh ("" while all is well).
    QString refreshStatus() const;

    // The caller identification's source as the status line shows it
    // ("Identificador: " and the state; shown in red when it is not working;
    // an empty state hides it).
    void setCallerIdState(const QString &state, bool working = true);
    // The whole status line as the user reads it, its parts separated by " | ".
    QString statusLine() const;

    // The seat's telephone line (the shell gives it when ravelto.ini names
    // one): a caller fills the telephone field when the attendant is idle,
    // and waits in the call queue otherwise (TfrmPrincipalChamadas.cpp).
    void listenTo(CallerLine &line);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUpperPart(QWidget *parent, QVBoxLayout *work);
    void buildOrderPanel(QWidget *parent, QVBoxLayout *work);
    QLayout *buildRadioList(QWidget *parent);
    QWidget *buildCallQueue(QWidget *parent);
    void setTabOrder();
    void connectHandlers();
    void buildMenus();
    void loadLists();

    void FormCreate();
    void FormClose();
    bool login();

    // Caller identification.
    void edtTelefoneChange();
    bool IdentificaChamador();
    void edtSolicitanteExit();
    void BitBtn2Click();
    void BitBtn4Click();
    void LimpaTela();
    // The client registration, opened from one place only so that a hand-back
    // while it is open never opens a second one.
    void openClientRegistration();

    // Opening a screen by kind from the menu or the window: a restricted one
    // does nothing, silently, unless the user's access level is 3, and a kind
    // the program does not hold (yet) opens nothing.
    // A screen that can be reopened (the order log) is built at its first
    // opening and kept for the session.
    enum class Access { All, Restricted };
    void openScreen(const QString &kind, Access access = Access::All);
    QHash<QString, QPointer<QDialog>> m_keptScreens;

    // The menu's actions.
    void ac_ClienteExecute();
    void ac_cLogradouroExecute();
    void ac_BairroExecute();
    void ac_c_mCorridasdiaExecute();
    void ac_DataExecute();
    void ac_mTurnoDataExecute();
    void ac_CclienteExecute();
    void ac_cPedidoExecute();
    void ac_CmotoqueiroExecute();
    void ac_cAntigasExecute();
    void ac_cTrajetoExecute();
    void ac_RestatisticasExecute();
    void ac_motoTurnoExecute();
    void ac_mNaoTrabalhandoExecute();
    void ac_MextratoExecute();
    void ac_rLocarExecute();
    void ac_RDevolverExecute();
    void ac_RreceberExecute();
    void ac_RparceirosExecute();
    void Ausentes1Click();
    void Lanardespezacredito1Click();
    void ac_diaExecute();
    // The order queries by day and shift and the order totals, offered to
    // level 3 until the administrative module opens them.
    void ac_mConsultaPedidoExecute();
    void ac_mTotalPedidoDiaExecute();
    void ac_mTotalPedidoMesExecute();
    // Entries of screens the menu adds: the client searches, and the route
    // reviews (level 3: they re-price routes).
    void ac_cNomeClienteExecute();
    void ac_cEnderClienteExecute();
    void ac_VTrajetoExecute();
    void ac_TrajetoCtValExecute();
    void ac_UReciboExecute();
    void ac_URestauraLayoutExecute();

    // Entries the menu adds, for level 3: the cash reports of a period and of
    // a year, the employees' advances, the calls by neighbourhood (of a
    // period, by shift) and the administrative module (which warns the others).
    void ac_caixaEstatisticasExecute();
    void ac_caixaAnualExecute();
    void valefuncionrio1Click();
    void Chamadasporbairro1Click();
    void Chamadasporturno1Click();
    void ModuloAdministrativo1Click();

    // Destination, route and fare.
    void Edtnome_logradouroPDExit();
    void edtDestinoExit();
    void edtTrajetoExit();

    // Courier and registration. EdtMotoPDChange is the courier lookup's change
    // rule and EdtMotoPDKeyPress its digits-only filter (both installed in
    // connectHandlers).
    void EdtMotoPDExit();
    void btnRegistraPDClick();
    void btnCancelaPDClick();
    void GravaPedido();
    void CarregaRadiosLocados();
    void radioRowsArrived(const RowSet &rows);
    void radioRefreshFailed(const QString &text);
    void refreshFailed(const QString &text);
    void refreshRecovered();

    // The status line (TfrmPrincipalStatus.cpp).
    void buildStatusLine();
    void showUserStatus();
    void showDatabaseReachable(bool reachable);
    void showCallerIdStatus(const QString &text, bool working);

    // The call queue.
    void lineRinging(const QString &number, const QString &lineName);
    void lineStopped(const QString &number, bool answered);
    void lineFailed(const QString &text);
    void lineRecovered();
    bool attendantIdle() const;
    void ac_AtenderChamadaExecute();
    void ac_DescartarChamadaExecute();
    void grdChamadasDblClick(const QModelIndex &index);
    void AtendeChamada(int row);
    QString nomeChamador(const QString &number);

    AppContext &m_ctx;
    bool m_loginSucceeded = false;

    // Upper part.
    QLineEdit *edtTelefone = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *EdtLogradouro = nullptr;
    QLineEdit *edtNome_logradouro = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtAntiga = nullptr;
    QLineEdit *edtComplemento = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCidade = nullptr;
    QLineEdit *edtUF = nullptr;
    QLineEdit *edtCep = nullptr;
    QLineEdit *edt_ct_telefone = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLineEdit *edtTotalChamadas = nullptr;
    QLineEdit *edtPonto = nullptr;
    DatasetGrid *grdPedido = nullptr;
    QLineEdit *edt_id_logradouro = nullptr;
    QLineEdit *edt_id_bairro = nullptr;
    QLineEdit *edt_id_ct_telefone = nullptr;

    // Order panel.
    QFrame *pnPedido = nullptr;
    QLineEdit *edtSolicitante = nullptr;
    QLineEdit *Edtnome_logradouroPD = nullptr;
    QLineEdit *edtnumeropd = nullptr;
    QLineEdit *edtComplementoPD = nullptr;
    QLineEdit *edtAntigaPd = nullptr;
    QLineEdit *edtDestino = nullptr;
    QLineEdit *edtTrajeto = nullptr;
    QLineEdit *edtValorDia = nullptr;
    QLineEdit *edtValornoite = nullptr;
    QLineEdit *EdtMotoPD = nullptr;
    QLineEdit *edtOBSpd = nullptr;
    QPushButton *btnRegistraPD = nullptr;
    QPushButton *btnCancelaPD = nullptr;
    QLineEdit *edt_id_logradouroPd = nullptr;
    QLineEdit *edt_id_destinoPd = nullptr;
    QLineEdit *edt_idTrajeto = nullptr;
    QListWidget *lstlogradouropd = nullptr;
    QListWidget *lstdestino = nullptr;
    QListWidget *lsttrajeto = nullptr;
    QListWidget *lstMotoqueiro = nullptr;

    // Rented radios.
    QListWidget *lstMotoqueiroRadio = nullptr;
    QLabel *lbltotalradio = nullptr;
    QTimer *timer = nullptr;
    BackgroundQuery *m_radioRefresh = nullptr;

    LookupList *m_logradouro = nullptr;
    LookupList *m_destino = nullptr;
    LookupList *m_trajeto = nullptr;
    LookupList *m_moto = nullptr;

    bool m_registrationOpen = false;
    // The refresh: handling an answer (a message it shows must not let the
    // next tick in), and failing since its first failure was reported.
    bool m_refreshing = false;
    bool m_refreshFailing = false;
    // The run out when the list was read again after a rental: its rows are older.
    bool m_staleRefresh = false;
    // While the refresh fails it is tried again after 2, 4, 8, then every 16
    // ticks: every seat knocking each second would only add to the load of a
    // server that struggles, and the recovery still shows within seconds.
    static constexpr int FirstRetryTicks = 2;
    static constexpr int LongestRetryTicks = 16;
    int m_retryTicks = 0;
    int m_ticksToRetry = 0;
    QLabel *m_refreshStatus = nullptr;
    QLabel *m_callerIdStatus = nullptr;
    QLabel *m_databaseStatus = nullptr;
    QLabel *m_userStatus = nullptr;
    QString m_databaseName;


    // Call queue (hidden while the seat has no telephone line).
    QFrame *pnChamadas = nullptr;
    QTableView *grdChamadas = nullptr;
    WaitingCallsModel *m_calls = nullptr;
    QTimer *m_callClock = nullptr;
    // Calls taken into the window that still ring: their ringing means nothing more.
    QSet<QString> m_takenRinging;
};

} // namespace rv
