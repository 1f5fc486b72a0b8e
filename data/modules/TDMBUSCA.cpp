/*
 * Declares a module's search, list and report results, each tied to one connection and built from
 * a name, SQL text, typed parameters and column declarations. Column lists used by more than one
 * result come from the helper functions, so a change there reaches every result that uses them.
 * Two route results, cdsVTrajeto and cdsCtValorTrajeto, get after-post hooks that write the posted
 * route's fare category back with a single update query, m_atualizaCategoria, whose text is set in
 * the constructor body. AtualizaCategoriaTrajeto can also be called directly, and it reports
 * whether exactly one row changed.
 */
#include "TDMBUSCA.h"

namespace rv {

namespace {

// The rows of the client searches by name and by address.
QList<ColumnDecl> clientSearchRow()
{
    using namespace col;
    // cdsConsultaNome and cdsConsultaEndereco both use this list, and both select from
    // vw_cliente_2008, so the name search and the address search show the same columns. TELEFONE,
    // NOME, BAIRRO and DATACAD are marked required. The other columns may be empty. A change to
    // this list changes both searches at once.
    return {integer(QStringLiteral("TELEFONE")).required(), fixed(QStringLiteral("NOME"), 50).required(),
            fixed(QStringLiteral("endereco"), 173),         fixed(QStringLiteral("ANTIGA"), 10),
            fixed(QStringLiteral("BAIRRO"), 50).required(), fixed(QStringLiteral("CIDADE"), 50),
            fixed(QStringLiteral("CEP"), 50),               fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30),
            fixed(QStringLiteral("USUARIO"), 20),           dateTime(QStringLiteral("DATACAD")).required(),
            fixed(QStringLiteral("REFERENCIA"), 300)};
}

// A route with the fares of its category, as the route view and the route
// procedures return it; recNo names the calculated row number, if any.
QList<ColumnDecl> routeRow(const QString &recNo = {})
{
    using namespace col;
    // The same six route columns serve cdsTRAJETO2009, cdsVTrajeto and cdsCtValorTrajeto.
    // recategorisePosted reads id_categoria_valor and id_trajeto from rows of this shape by name,
    // so renaming either column would break the after-post update of the last two results.
    QList<ColumnDecl> row{integer(QStringLiteral("id_trajeto")).required(),
                          fixed(QStringLiteral("TRAJETO"), 200).required(),
                          decimal(QStringLiteral("VALORDIA"), 9, 2).required().currency(),
                          decimal(QStringLiteral("VALORNOITE"), 9, 2).currency(),
                          fixed(QStringLiteral("DESCRICAO"), 100),
                          integer(QStringLiteral("id_categoria_valor")).required()};
    // An empty recNo adds nothing and leaves six columns. A name such as "RecNo" appends a seventh
    // column, the calculated row number, after the six route columns. The name is passed as
    // written: cdsTRAJETO2009 passes "RecNO" and cdsVTrajeto passes "RecNo".
    if (!recNo.isEmpty())
        row.append(col::recNo(recNo));
    return row;
}

// The named parameters pCategoria and pTrajeto are bound through paramByName in
// AtualizaCategoriaTrajeto. The text is plain ASCII, so QString::fromLatin1 in the constructor
// body reads it unchanged.
const char *const AtualizaCategoriaText =
    "update trajeto2009 set id_categoria_Valor = :pCategoria where id_trajeto = :pTrajeto";

// The rows of the radio partners.
QList<ColumnDecl> partnerRow()
{
    using namespace col;
    // All four columns are required. cdsParceirosRadio, cdsPradioDia and cdsPRadioN share this
    // row, so the partner list and the day and night procedures show the same columns.
    return {integer(QStringLiteral("id_parceria")).required(), fixed(QStringLiteral("radio"), 20).required(),
            fixed(QStringLiteral("ParceiroDia"), 20).required(), fixed(QStringLiteral("Parceironoite"), 20).required()};
}

} // namespace

// Members are built in the order the class declares them, whatever the order of this list.
// QryConsultaCliente, Qrylistabairro, QryConsultaMotoqueiro, QryparceiroRadio and
// m_atualizaCategoria receive only a name here. cdsListaFuncionario, cdsListaCidade and
// cdsRelRadioLocado receive text alone, and cdsConsultaMotoqueiro and cdsConsultaRuasAntigas add
// parameters but no column list. Date parameters are declared as Text, and phone and MOTO/Moto
// parameters as Integer.
TDMBUSCA::TDMBUSCA(Connection &c)
    : connection(c)
    , cdsVerificaUsuario(c, QStringLiteral("cdsVerificaUsuario"),
                         QStringLiteral("select usuario,senha,id_usuario,acesso from usuario Where usuario =:usuario "
                                        "and senha =:senha"),
                         {{QStringLiteral("usuario"), FieldKind::Text}, {QStringLiteral("senha"), FieldKind::Text}},
                         {col::fixed(QStringLiteral("usuario"), 20), col::fixed(QStringLiteral("senha"), 50),
                          col::integer(QStringLiteral("id_usuario")).required(),
                          col::fixed(QStringLiteral("acesso"), 20)})
    , CdsRelChamadasbairro(c, QStringLiteral("CdsRelChamadasbairro"),
                           QStringLiteral("PRS_CHAMADAS_BAIRRO :dataInicio ,:datafinal"),
                           {{QStringLiteral("dataInicio"), FieldKind::Text}, {QStringLiteral("datafinal"), FieldKind::Text}},
                           {col::fixed(QStringLiteral("BAIRRO"), 50).required(), col::integer(QStringLiteral("total"))})
    , cdsListaFuncionario(c, QStringLiteral("cdsListaFuncionario"), QStringLiteral("Select * from tb_funcionario "))
    , QryConsultaCliente(c, QStringLiteral("QryConsultaCliente"))
    , cdspedidoTop5ped(c, QStringLiteral("cdspedidoTop5ped"),
                       QStringLiteral("select top 5 * from VW_PEDIDO_NEW where telefone like :pTelefone order by "
                                      "id_pedido desc"),
                       {{QStringLiteral("pTelefone"), FieldKind::Integer}},
                       {col::integer(QStringLiteral("ID_PEDIDO")).required(), col::integer(QStringLiteral("TELEFONE")),
                        col::fixed(QStringLiteral("SOLICITANTE"), 50), col::fixed(QStringLiteral("ENDEREÇO"), 123),
                        col::fixed(QStringLiteral("ANTIGA"), 20), col::fixed(QStringLiteral("BAIRRO"), 50),
                        col::text(QStringLiteral("TRAJETO"), 510),
                        col::decimal(QStringLiteral("VALOR"), 18, 0).currency(),
                        col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30), col::fixed(QStringLiteral("USUARIO"), 20),
                        col::dateTime(QStringLiteral("Data")), col::fixed(QStringLiteral("OBS"), 200),
                        col::fixed(QStringLiteral("ID_MOTOQUEIRO"), 4)})
    , cdsNomeChamador(c, QStringLiteral("cdsNomeChamador"),
                      QStringLiteral("select NOME from cliente where TELEFONE = :pTelefone"),
                      {{QStringLiteral("pTelefone"), FieldKind::Integer}}, {col::fixed(QStringLiteral("NOME"), 50)})
    , Qrylistabairro(c, QStringLiteral("Qrylistabairro"))
    , cdsListalogradouro(c, QStringLiteral("cdsListalogradouro"),
                         QStringLiteral("select * from logradouro order by id_logradouro desc  "), {},
                         {col::integer(QStringLiteral("ID_LOGRADOURO")).required(),
                          col::fixed(QStringLiteral("LOGRADOURO"), 10), col::fixed(QStringLiteral("NOME_LOGRADOURO"), 70),
                          col::integer(QStringLiteral("ID_BAIRRO")), col::fixed(QStringLiteral("BAIRRO_INICIO"), 50),
                          col::fixed(QStringLiteral("BAIRRO_FIM"), 50), col::fixed(QStringLiteral("REFERENCIA"), 50),
                          col::fixed(QStringLiteral("CIDADE"), 50), col::fixed(QStringLiteral("UF"), 20),
                          col::fixed(QStringLiteral("CEP"), 20), col::fixed(QStringLiteral("ANTIGA"), 20),
                          col::integer(QStringLiteral("id_cidade"))})
    , cdslistabairro(c, QStringLiteral("cdslistabairro"), QStringLiteral("select * from bairro order by bairro"), {},
                     {col::integer(QStringLiteral("ID_BAIRRO")).required(),
                      col::fixed(QStringLiteral("BAIRRO"), 50).required(), col::fixed(QStringLiteral("PONTO"), 50),
                      col::fixed(QStringLiteral("datacad"), 50)})
    , cdsListatrajeto(c, QStringLiteral("cdsListatrajeto"), QStringLiteral("select * from vw_trajeto "), {},
                      {col::integer(QStringLiteral("id_trajeto")).required(),
                       col::fixed(QStringLiteral("TRAJETO"), 200).required(),
                       col::decimal(QStringLiteral("VALORDIA"), 9, 2).required(),
                       col::decimal(QStringLiteral("VALORNOITE"), 9, 2), col::fixed(QStringLiteral("DESCRICAO"), 100),
                       col::integer(QStringLiteral("id_categoria_valor")).required()})
    , cdsListaCidade(c, QStringLiteral("cdsListaCidade"), QStringLiteral("Select * from cidade "))
    , cdsRelRadioLocado(c, QStringLiteral("cdsRelRadioLocado"), QStringLiteral("exec prs_radio_locado"))
    , QryConsultaMotoqueiro(c, QStringLiteral("QryConsultaMotoqueiro"))
    , cdsConsultaMotoqueiro(c, QStringLiteral("cdsConsultaMotoqueiro"),
                            QStringLiteral("select * from vw_cad_motoqueiro where matricula  like :matricula"),
                            {{QStringLiteral("matricula"), FieldKind::Text}})
    , cdsListaMotoqueiro(c, QStringLiteral("cdsListaMotoqueiro"),
                         QStringLiteral("select nr_matricula from tb_motoqueiro where dt_saida is  null order by "
                                        "nr_matricula"),
                         {}, {col::integer(QStringLiteral("nr_matricula")).required()})
    , cdsmotoqueiroAtendimento(
          c, QStringLiteral("cdsmotoqueiroAtendimento"), QStringLiteral("PRC_PEDIDO_MOTO_PERIODO :MOTO,:DATAINICIO,:DATAFIM "),
          {{QStringLiteral("MOTO"), FieldKind::Integer},
           {QStringLiteral("DATAINICIO"), FieldKind::Text},
           {QStringLiteral("DATAFIM"), FieldKind::Text}},
          {col::integer(QStringLiteral("ID_PEDIDO")).required(), col::integer(QStringLiteral("TELEFONE")),
           col::fixed(QStringLiteral("SOLICITANTE"), 50), col::fixed(QStringLiteral("ENDEREÇO"), 123),
           col::fixed(QStringLiteral("ANTIGA"), 20), col::fixed(QStringLiteral("BAIRRO"), 50),
           col::text(QStringLiteral("TRAJETO"), 510), col::decimal(QStringLiteral("VALOR"), 18, 0).currency(),
           col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30), col::fixed(QStringLiteral("USUARIO"), 20),
           col::dateTime(QStringLiteral("Data")), col::fixed(QStringLiteral("OBS"), 200),
           col::fixed(QStringLiteral("ID_MOTOQUEIRO"), 4)})
    // The radio is a text column: ordered as a number ("7" before "10"), the
    // leading zeros of "007" set aside.
    , cdsParceirosRadio(c, QStringLiteral("cdsParceirosRadio"),
                        QStringLiteral("select * from dbo.tb_Radio_Parceiro order by length(ltrim(trim(radio), '0')), "
                                       "ltrim(trim(radio), '0'), id_parceria "),
                        {}, partnerRow())
    , cdsPradioDia(c, QStringLiteral("cdsPradioDia"), QStringLiteral("proc_radioDia :pDia"),
                   {{QStringLiteral("pDia"), FieldKind::Text}}, partnerRow())
    , cdsPRadioN(c, QStringLiteral("cdsPRadioN"), QStringLiteral("proc_radioNoite :pNoite"),
                 {{QStringLiteral("pNoite"), FieldKind::Text}}, partnerRow())
    , QryparceiroRadio(c, QStringLiteral("QryparceiroRadio"))
    , cdsMovimentoPedido(
          c, QStringLiteral("cdsMovimentoPedido"),
          QStringLiteral("select top 100 * from VW_Consulta_Pedido order by id_pedido desc "), {},
          {col::recNo(QStringLiteral("RecNo"), true), col::integer(QStringLiteral("ID_PEDIDO")).required(),
           col::integer(QStringLiteral("TELEFONE")).required(), col::fixed(QStringLiteral("SOLICITANTE"), 50).required(),
           col::fixed(QStringLiteral("Endereco"), 123), col::fixed(QStringLiteral("ANTIGA"), 20),
           col::fixed(QStringLiteral("BAIRRO"), 50), col::text(QStringLiteral("TRAJETO"), 510),
           col::decimal(QStringLiteral("VALOR"), 18, 0).required(), col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30),
           col::fixed(QStringLiteral("USUARIO"), 20), col::dateTime(QStringLiteral("Data")).required(),
           col::fixed(QStringLiteral("OBS"), 200), col::fixed(QStringLiteral("ID_MOTOQUEIRO"), 4)})
    , cdsConsultaNome(c, QStringLiteral("cdsConsultaNome"),
                      QStringLiteral("select *  from vw_cliente_2008 where nome like :pNome"),
                      {{QStringLiteral("pNome"), FieldKind::Text}}, clientSearchRow())
    , cdsConsultaEndereco(c, QStringLiteral("cdsConsultaEndereco"),
                          QStringLiteral("select * from vw_cliente_2008 where endereco like :pEndereço "),
                          {{QStringLiteral("pEndereço"), FieldKind::Text}}, clientSearchRow())
    , cdspedidodata(c, QStringLiteral("cdspedidodata"), QStringLiteral("exec proc_PEDIDO_PERIODO :dataInicial, :Datafinal"),
                    {{QStringLiteral("dataInicial"), FieldKind::Text}, {QStringLiteral("Datafinal"), FieldKind::Text}},
                    {col::recNo(QStringLiteral("Recno")), col::integer(QStringLiteral("ID_PEDIDO")).required(),
                     col::integer(QStringLiteral("TELEFONE")), col::fixed(QStringLiteral("SOLICITANTE"), 50),
                     col::fixed(QStringLiteral("ENDEREÇO"), 123), col::fixed(QStringLiteral("ANTIGA"), 20),
                     col::fixed(QStringLiteral("BAIRRO"), 50), col::text(QStringLiteral("TRAJETO"), 510),
                     col::decimal(QStringLiteral("VALOR"), 18, 0).currency(),
                     col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30), col::fixed(QStringLiteral("USUARIO"), 20),
                     col::fixed(QStringLiteral("OBS"), 200), col::fixed(QStringLiteral("hora"), 5),
                     col::dateTime(QStringLiteral("datacad")), col::fixed(QStringLiteral("ID_MOTOQUEIRO"), 4)})
    , cdsExtratodiaria(c, QStringLiteral("cdsExtratodiaria"), QStringLiteral("proc_extrato_diaria :Moto ,:DataInicio,:DataFim "),
                       {{QStringLiteral("Moto"), FieldKind::Integer},
                        {QStringLiteral("DataInicio"), FieldKind::Text},
                        {QStringLiteral("DataFim"), FieldKind::Text}},
                       {col::integer(QStringLiteral("NR_MATRICULA")), col::integer(QStringLiteral("ID_MOVIMENTACAO")),
                        col::smallint(QStringLiteral("ID_TIPO_LANCAMENTO")), col::dateTime(QStringLiteral("DT_LANCAMENTO")),
                        col::decimal(QStringLiteral("VL_LANCAMENTO"), 12, 2).currency(),
                        col::integer(QStringLiteral("ID_FUNCIONARIO"))})
    , cdsTbTrajeto(c, QStringLiteral("cdsTbTrajeto"), QStringLiteral("select * from trajeto where trajeto like :pTrajeto"),
                   {{QStringLiteral("pTrajeto"), FieldKind::Text}},
                   {col::text(QStringLiteral("TRAJETO"), 510), col::money(QStringLiteral("valorDia")),
                    col::money(QStringLiteral("ValorNoite")), col::fixed(QStringLiteral("PONTO"), 50),
                    col::dateTime(QStringLiteral("DATACAD")), col::integer(QStringLiteral("ID_TRAJETO")).required(),
                    col::recNo(QStringLiteral("RecNO"))})
    , cdsConsultacaixa(c, QStringLiteral("cdsConsultacaixa"),
                       QStringLiteral("PRS_CONSULTA_CAIXA_PERIODO :datainicial ,:datafinal "),
                       {{QStringLiteral("datainicial"), FieldKind::Text}, {QStringLiteral("datafinal"), FieldKind::Text}},
                       {col::recNo(QStringLiteral("recNo")), col::fixed(QStringLiteral("HORA"), 6),
                        col::fixed(QStringLiteral("DS_TIPO_LANCAMENTO"), 100).required(),
                        col::decimal(QStringLiteral("VL_LANCAMENTO"), 12, 2).required(),
                        col::integer(QStringLiteral("NR_MATRICULA")), col::fixed(QStringLiteral("Nm_Usuario"), 100),
                        col::decimal(QStringLiteral("VL_DESPESA"), 12, 2), col::decimal(QStringLiteral("VL_RECEITA"), 12, 2),
                        col::decimal(QStringLiteral("VL_SALDO"), 13, 2), col::boolean(QStringLiteral("Fl_Receita"))})
    , cdsConsultaDadosCliente(
          c, QStringLiteral("cdsConsultaDadosCliente"), QStringLiteral("proc_consulta_DadosCliente"), {},
          {col::dateTime(QStringLiteral("DataCad")).required(), col::integer(QStringLiteral("TELEFONE")).required(),
           col::fixed(QStringLiteral("NOME"), 50).required(), col::fixed(QStringLiteral("LOGRADOURO"), 10),
           col::fixed(QStringLiteral("Endereco"), 121), col::fixed(QStringLiteral("COMPLEMENTO"), 50),
           col::fixed(QStringLiteral("ANTIGA"), 10), col::fixed(QStringLiteral("BAIRRO"), 50),
           col::fixed(QStringLiteral("CIDADE"), 50), col::fixed(QStringLiteral("CEP"), 50),
           col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30), col::fixed(QStringLiteral("USUARIO"), 20),
           col::fixed(QStringLiteral("REFERENCIA"), 300), col::integer(QStringLiteral("TELEFONE_1")),
           col::integer(QStringLiteral("CHAMADAS")), col::fixed(QStringLiteral("PONTO"), 50),
           col::fixed(QStringLiteral("UF"), 50)})
    , cdsConsultalogradouro(
          c, QStringLiteral("cdsConsultalogradouro"), QStringLiteral("PROC_CONSULTA_LOGRADOURO :ENDERECO"),
          {{QStringLiteral("ENDERECO"), FieldKind::Text}},
          {col::integer(QStringLiteral("ID_LOGRADOURO")).required(), col::fixed(QStringLiteral("LOGRADOURO"), 10),
           col::fixed(QStringLiteral("NOME_LOGRADOURO"), 70), col::fixed(QStringLiteral("ENDERECO"), 142),
           col::integer(QStringLiteral("ID_BAIRRO")), col::fixed(QStringLiteral("BAIRRO_INICIO"), 50),
           col::fixed(QStringLiteral("BAIRRO_FIM"), 50), col::fixed(QStringLiteral("REFERENCIA"), 50),
           col::fixed(QStringLiteral("CIDADE"), 50), col::fixed(QStringLiteral("UF"), 20),
           col::fixed(QStringLiteral("CEP"), 20), col::fixed(QStringLiteral("ANTIGA"), 20),
           col::integer(QStringLiteral("id_cidade")), col::recNo(QStringLiteral("RecNo"))})
    , cdsConsultaRuasAntigas(c, QStringLiteral("cdsConsultaRuasAntigas"),
                             QStringLiteral("select * from RUA_ANTIGA where antiga like :Antiga or nome like :nome "),
                             {{QStringLiteral("Antiga"), FieldKind::Text}, {QStringLiteral("nome"), FieldKind::Text}})
    , cdsTRAJETO2009(c, QStringLiteral("cdsTRAJETO2009"),
                     QStringLiteral("SELECT * FROM VW_TRAJETO WHERE TRAJETO LIKE :pTRAJETO"),
                     {{QStringLiteral("pTrajeto"), FieldKind::Text}}, routeRow(QStringLiteral("RecNO")))
    , cdsVTrajeto(c, QStringLiteral("cdsVTrajeto"), QStringLiteral("exec proc_verificaTrajetobairro :pBairro"),
                  {{QStringLiteral("pBairro"), FieldKind::Text}}, routeRow(QStringLiteral("RecNo")))
    , cdsCtValorTrajeto(c, QStringLiteral("cdsCtValorTrajeto"), QStringLiteral("proc_CorrigeTrajeto :Categoria"),
                        {{QStringLiteral("Categoria"), FieldKind::Integer}}, routeRow())
    , cdsCategoriaValorTrajeto(c, QStringLiteral("cdsCategoriaValorTrajeto"),
                               QStringLiteral("select * from categoria_valor order by id_categoria_valor"), {},
                               {col::integer(QStringLiteral("id_categoria_valor")).required(),
                                col::decimal(QStringLiteral("valorDia"), 9, 2).required().currency(),
                                col::decimal(QStringLiteral("valorNoite"), 9, 2).currency(),
                                col::fixed(QStringLiteral("Descricao"), 100)})
    , m_atualizaCategoria(c, QStringLiteral("AtualizaCategoriaTrajeto"))
{
    // The Query member was constructed with only its name, so its statement is set here. That
    // happens before the hooks below are installed and before any call to AtualizaCategoriaTrajeto
    // can run it.
    m_atualizaCategoria.setText(QString::fromLatin1(AtualizaCategoriaText));
    // The lambdas capture this, so a hook that runs after this object is gone would call into a
    // destroyed module. Every post to cdsVTrajeto ends in recategorisePosted.
    cdsVTrajeto.setAfterPost([this](HeldResult &posted) { cdsVTrajetoAfterPost(posted); });
    // cdsCtValorTrajeto is wired the same way and takes the same path, so a post to either route
    // result sends the same update.
    cdsCtValorTrajeto.setAfterPost([this](HeldResult &posted) { cdsCtValorTrajetoAfterPost(posted); });
}

// Binds both ids and runs the update. It returns true only when execute() reports exactly 1. A
// result of 0, such as an id with no matching route, gives false, and so does any count above 1.
// For example, categoria 3 and trajeto 42 run the update with pCategoria=3 and pTrajeto=42.
bool TDMBUSCA::AtualizaCategoriaTrajeto(qint64 categoria, qint64 trajeto)
{
    // The one member Query is reused on every call. Each call binds both parameters again before
    // executing, so nothing from an earlier call carries over.
    Query &q = m_atualizaCategoria;
    q.paramByName(QStringLiteral("pCategoria")).setAsInteger(categoria);
    q.paramByName(QStringLiteral("pTrajeto")).setAsInteger(trajeto);
    return q.execute() == 1;
}

// Both hooks pass the posted row straight on, so the two route results share one rule for keeping
// the category.
void TDMBUSCA::cdsVTrajetoAfterPost(HeldResult &posted) { recategorisePosted(posted); }
void TDMBUSCA::cdsCtValorTrajetoAfterPost(HeldResult &posted) { recategorisePosted(posted); }

// The grid's copy of the row keeps what was posted; its fares stay those of
// the old category until the list is queried again.
void TDMBUSCA::recategorisePosted(HeldResult &posted)
{
    // The fields are read by name from the posted row, which is why routeRow must keep
    // id_categoria_valor and id_trajeto under those names.
    const Field categoria = posted.fieldByName(QStringLiteral("id_categoria_valor"));
    const Field trajeto = posted.fieldByName(QStringLiteral("id_trajeto"));
    // QVariant::toLongLong gives 0 for a null or non-numeric value. A posted row with an empty
    // category or route therefore sends 0 for that id.
    AtualizaCategoriaTrajeto(categoria.value().toLongLong(), trajeto.value().toLongLong());
}

} // namespace rv
