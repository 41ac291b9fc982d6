"""The smaller catalogs: value lists, security, custom functions, external
data sources, custom menus and file options."""

from . import calc, words
from .writer import cdata, esc


def write_valuelists(w, rng, fp):
    if not fp.valuelists:
        w.w("<ValueListCatalog/>\n")
        return
    w.w("<ValueListCatalog>\n")
    for vl in fp.valuelists:
        if vl.field is not None:
            w.w('\t<ValueList id="%d" name="%s">\n\t\t<Source value="Field"/>\n'
                '\t\t<PrimaryField show="True" sort="True">\n\t\t\t<Field table="%s" id="%d" name="%s"/>\n'
                '\t\t</PrimaryField>\n\t\t<ShowRelated value="False"/>\n\t</ValueList>\n'
                % (vl.id, vl.x, vl.to.x, vl.field.id, vl.field.x))
        else:
            w.w('\t<ValueList id="%d" name="%s">\n\t\t<Source value="Custom"/>\n\t\t<CustomValues>\n'
                '\t\t\t<Text>%s</Text>\n\t\t</CustomValues>\n\t</ValueList>\n'
                % (vl.id, vl.x, esc("\r".join(vl.values))))
    w.w("</ValueListCatalog>\n")


def write_accounts(w, rng, fp):
    w.w("<AccountCatalog>\n")
    for acc in fp.accounts:
        if acc.managed == "External":
            head = '\t<Account id="%d" privilegeSet="%s" managedBy="External" status="%s" name="%s">\n' % (
                acc.id, acc.privset.x, "Active" if acc.active else "Inactive", acc.x)
        else:
            head = ('\t<Account id="%d" privilegeSet="%s" emptyPassword="%s" changePasswordOnNextLogin="False" '
                    'managedBy="FileMaker" status="%s" name="%s">\n'
                    % (acc.id, acc.privset.x, "True" if acc.name == "[Guest]" else "False",
                       "Active" if acc.active else "Inactive", acc.x))
        desc = "\t\t<Description/>\n" if rng.random() < 0.5 else "\t\t<Description>%s</Description>\n" % acc.x
        w.w(head + desc + "\t</Account>\n")
    w.w("</AccountCatalog>\n")


def _record_rule(rng, sol, fp, table):
    to = next((t for t in fp.tos if t.base is table), None)
    parts = ['\t\t\t\t<BaseTable name="%s">\n' % table.x]
    for op in ("View", "Edit", "Create", "Delete"):
        if op != "Create" and to is not None and rng.random() < 0.15:
            f = rng.choice(table.fields)
            toks = [(calc.R, to.name, f, False), (calc.N, " = "), (calc.F, "Get"), (calc.N, " ( "),
                    (calc.F, "AccountName"), (calc.N, " )")]
            parts.append('\t\t\t\t\t<%s value="Limited">\n\t\t\t\t\t\t<Calculation table="%s">%s</Calculation>\n'
                         '\t\t\t\t\t</%s>\n' % (op, to.x, cdata(calc.text_of(toks)), op))
        else:
            parts.append('\t\t\t\t\t<%s value="%s"/>\n' % (op, rng.choice(["Yes", "Yes", "No"])))
    if rng.random() < 0.2:
        parts.append('\t\t\t\t\t<FieldAccess value="Limited">\n\t\t\t\t\t\t<FieldList>\n')
        for f in rng.sample(table.fields, min(3, len(table.fields))):
            parts.append('\t\t\t\t\t\t\t<Field name="%s" accessRestriction="%s"/>\n'
                         % (f.x, rng.choice(["ViewOnly", "NoAccess"])))
        parts.append("\t\t\t\t\t\t</FieldList>\n\t\t\t\t\t</FieldAccess>\n")
    else:
        parts.append('\t\t\t\t\t<FieldAccess value="All"/>\n')
    parts.append("\t\t\t\t</BaseTable>\n")
    return "".join(parts)


def write_privileges(w, rng, sol, fp):
    w.w("<PrivilegesCatalog>\n")
    for ps in fp.privsets:
        full = ps.id == 1
        w.w('\t<PrivilegeSet comment="%s" id="%d" allowModifyPassword="True" managedExtended="%s" menu="All" '
            'idleDisconnect="%s" overrideValidationWarning="%s" exporting="True" printing="True" name="%s">\n'
            % (esc(ps.comment), ps.id, "True" if full else "False", "False" if full else "True",
               "True" if full else "False", ps.x))
        if ps.custom:
            w.w('\t\t<Records value="Custom">\n\t\t\t<TableList>\n')
            for table in fp.tables:
                w.w(_record_rule(rng, sol, fp, table))
            w.w("\t\t\t</TableList>\n\t\t</Records>\n")
            w.w('\t\t<Layouts value="Custom" allowCreation="False">\n\t\t\t<LayoutList>\n')
            for lay in rng.sample(fp.layouts, min(len(fp.layouts), 8)):
                w.w('\t\t\t\t<Layout id="%d" name="%s">\n\t\t\t\t\t<LayoutAccess value="ViewOnly"/>\n'
                    '\t\t\t\t\t<DataAccess value="Modifiable"/>\n\t\t\t\t</Layout>\n' % (lay.id, lay.x))
            w.w("\t\t\t</LayoutList>\n\t\t</Layouts>\n")
            w.w('\t\t<ValueLists value="ViewOnly" allowCreation="False"/>\n')
            w.w('\t\t<Scripts value="Custom" allowCreation="False">\n\t\t\t<ScriptList>\n')
            for s in rng.sample(fp.scripts, min(len(fp.scripts), 8)):
                w.w('\t\t\t\t<Script id="%d" runFullAccess="False" name="%s">\n'
                    '\t\t\t\t\t<Access value="Executable"/>\n\t\t\t\t</Script>\n' % (s.id, s.x))
            w.w("\t\t\t</ScriptList>\n\t\t</Scripts>\n")
        else:
            records, layouts, scripts = {1: ("CreateEditDelete", "Modifiable", "Modifiable"),
                                         2: ("CreateEditDelete", "ViewOnly", "ExecutableOnly"),
                                         3: ("ViewOnly", "ViewOnly", "ExecutableOnly")}[ps.id]
            create = "True" if full else "False"
            w.w('\t\t<Records value="%s"/>\n\t\t<Layouts value="%s" allowCreation="%s"/>\n'
                '\t\t<ValueLists value="%s" allowCreation="%s"/>\n\t\t<Scripts value="%s" allowCreation="%s"/>\n'
                % (records, layouts, create, layouts, create, scripts, create))
        w.w("\t</PrivilegeSet>\n")
    w.w("</PrivilegesCatalog>\n")


def write_extended_privileges(w, rng, fp):
    w.w("<ExtendedPrivilegeCatalog>\n")
    for i, (name, comment) in enumerate(fp.extprivs):
        sets = [ps for ps in fp.privsets if ps.id == 1 or rng.random() < 0.3]
        if i in (0, 1, 4, 5) and rng.random() < 0.5:
            w.w('\t<ExtendedPrivilege id="%d" comment="%s" name="%s"/>\n' % (i + 1, esc(comment), name))
            continue
        w.w('\t<ExtendedPrivilege id="%d" comment="%s" name="%s">\n\t\t<PrivilegeSetList>\n'
            % (i + 1, esc(comment), name))
        for ps in sets:
            w.w('\t\t\t<PrivilegeSet id="%d" name="%s"/>\n' % (ps.id, ps.x))
        w.w("\t\t</PrivilegeSetList>\n\t</ExtendedPrivilege>\n")
    w.w("</ExtendedPrivilegeCatalog>\n")


def write_auth(w, rng, fp):
    if not fp.inbound and not fp.outbound:
        w.w('<AuthFileCatalog requireAuthorization="False"/>\n')
        return
    w.w('<AuthFileCatalog requireAuthorization="True">\n')
    if fp.inbound:
        w.w("\t<Inbound>\n")
        for i, (stem, stamp) in enumerate(fp.inbound):
            w.w('\t\t<InboundAuthorization id="%d" date="%s" user="Admin" filenames="%s"/>\n'
                % (i + 2, stamp, esc(stem)))
        w.w("\t</Inbound>\n")
    if fp.outbound:
        w.w("\t<Outbound>\n")
        for i, (stem, stamp) in enumerate(fp.outbound):
            w.w('\t\t<OutboundAuthorization id="%d" date="%s" user="Admin" filenames="%s"/>\n'
                % (i + 1, stamp, esc(stem)))
        w.w("\t</Outbound>\n")
    w.w("</AuthFileCatalog>\n")


def _cf_tokens(rng, sol, fp, k, target_chars):
    """A function body: a Let over its parameters that calls earlier
    functions, sometimes itself, and now and then a later one (a cycle)."""
    cfs = fp.cfs
    cf = cfs[k]
    ctx = calc.CalcContext(rng, [], cfs[:k] or cfs, sol.globals)
    out = [(calc.N, "// %s\r// Parameters: %s\r" % (cf.name, ", ".join(cf.params) or "none")),
           (calc.F, "Let"), (calc.N, " ( [\r")]
    chars = 0
    i = 0
    while chars < target_chars or i == 0:
        piece = calc.tokens(ctx, rng.randint(2, 10))
        var = "_v%d" % i
        out.append((calc.N, "\t%s = " % var))
        out.extend(piece)
        out.append((calc.N, " ;\r"))
        chars += sum(len(t[1]) + 40 if t[0] != calc.R else 110 for t in piece) + 20
        i += 1
    r = rng.random()
    out.append((calc.N, "\t_ = \"\"\r] ;\r\t"))
    if r < 0.15:
        out.append((calc.F, "If"))
        out.append((calc.N, " ( %s > 0 ; " % (cf.params[0] if cf.params else "_v0")))
        out.append((calc.C, cf.name))
        out.append((calc.N, " ( %s ) ; _v0 )\r)" % " ; ".join(cf.params) if cf.params else " ; _v0 )\r)"))
    elif r < 0.2 and k + 1 < len(cfs):
        later = cfs[rng.randint(k + 1, len(cfs) - 1)]
        out.append((calc.C, later.name))
        out.append((calc.N, " ( _v0 )\r)" if later.params else "\r)"))
    else:
        out.append((calc.N, "_v0 & %s\r)" % (cf.params[0] if cf.params else '""')))
    return out


def write_custom_functions(w, rng, sol, fp, budget_chars):
    if not fp.cfs:
        w.w("<CustomFunctionCatalog/>\n")
        return
    w.w("<CustomFunctionCatalog>\n")
    end = w.chars + budget_chars
    weights = [rng.lognormvariate(0.0, 0.8) for _ in fp.cfs]
    left = sum(weights)
    for k, cf in enumerate(fp.cfs):
        target = max(0, end - w.chars) * weights[k] / left
        left -= weights[k]
        toks = _cf_tokens(rng, sol, fp, k, target)
        w.w('\t<CustomFunction id="%d" functionArity="%d" visible="True" parameters="%s" name="%s">\n'
            '\t\t<Calculation>%s</Calculation>\n%s\t</CustomFunction>\n'
            % (cf.id, len(cf.params), esc(";".join(cf.params)), cf.x, cdata(calc.text_of(toks)),
               calc.display_xml(toks, "\t\t")))
    w.w("</CustomFunctionCatalog>\n")


def write_external_sources(w, rng, fp):
    if not fp.filerefs:
        w.w("<ExternalDataSourcesCatalog/>\n")
        return
    w.w("<ExternalDataSourcesCatalog>\n")
    for ref in fp.filerefs:
        w.w('\t<FileReference id="%d" link="%s" pathList="%s" name="%s"/>\n'
            % (ref.id, esc(ref.link), esc(ref.path_list), ref.x))
    w.w("</ExternalDataSourcesCatalog>\n")


def write_menu_sets(w, rng, fp):
    w.w("<CustomMenuSetCatalog>\n")
    for ms in fp.menusets:
        if not ms.menus:
            w.w('\t<CustomMenuSet id="%d" name="%s">\n\t\t<CustomMenuList/>\n\t</CustomMenuSet>\n' % (ms.id, ms.x))
            continue
        w.w('\t<CustomMenuSet id="%d" name="%s">\n\t\t<CustomMenuList>\n' % (ms.id, ms.x))
        for m in ms.menus:
            w.w('\t\t\t<CustomMenu id="%d" name="%s"/>\n' % (m.id, m.x))
        w.w("\t\t</CustomMenuList>\n\t</CustomMenuSet>\n")
    w.w("</CustomMenuSetCatalog>\n")


def _install(ind, toks):
    return "%s<Conditions>\n%s\t<Install>\n%s%s\t</Install>\n%s</Conditions>\n" % (
        ind, ind, calc.calc_xml(toks, ind + "\t\t"), ind, ind)


def _menu_item(rng, sol, fp):
    sep = rng.random() < 0.12
    script = not sep and fp.scripts and rng.random() < 0.35
    parts = ['\t\t\t<MenuItem isSeparatorItem="%s" isSubMenuItem="False" overrideAction="%s" '
             'overrideShortcut="False" overrideName="False" specifyScript="%s">\n'
             % ("True" if sep else "False", "True" if script else "False", "True" if script else "False")]
    if not sep:
        name, cid = rng.choice(words.MENU_COMMANDS)
        parts.append('\t\t\t\t<Command name="%s" id="%d"/>\n' % (esc(name), cid))
    cond = calc.literal("True") if rng.random() < 0.7 else [(calc.C, rng.choice(fp.cfs).name)] if fp.cfs \
        else calc.literal("1")
    parts.append(_install("\t\t\t\t", cond))
    if script:
        s = rng.choice(fp.scripts)
        parts.append('\t\t\t\t<Step enable="True" id="1" name="Perform Script">\n'
                     '\t\t\t\t\t<StepText>Perform Script [ “%s” ]</StepText>\n'
                     '\t\t\t\t\t<CurrentScript value="Pause"/>\n\t\t\t\t\t<Script id="%d" name="%s"/>\n'
                     '\t\t\t\t</Step>\n' % (s.x, s.id, s.x))
    parts.append("\t\t\t</MenuItem>\n")
    return "".join(parts)


def write_menus(w, rng, sol, fp, budget_chars):
    w.w("<CustomMenuCatalog>\n")
    end = w.chars + budget_chars
    custom = [m for m in fp.menus if not m.name.startswith("[")]
    for m in fp.menus:
        w.w('\t<CustomMenu id="%d" name="%s">\n'
            '\t\t<Options previewMode="True" findMode="True" browseMode="True" overrideName="False"/>\n%s'
            % (m.id, m.x, _install("\t\t", calc.literal("1"))))
        if m.base is not None:
            w.w('\t\t<BaseMenu name="%s" value="%d"/>\n' % (esc(m.base[0]), m.base[1]))
        if m.name.startswith("["):
            w.w("\t\t<MenuItemList/>\n\t</CustomMenu>\n")
            continue
        w.w("\t\t<MenuItemList>\n")
        share = max(0, end - w.chars) / max(1, len(custom))
        start = w.chars
        while w.chars - start < share:
            w.w(_menu_item(rng, sol, fp))
        custom = custom[1:]
        w.w("\t\t</MenuItemList>\n\t</CustomMenu>\n")
    w.w("</CustomMenuCatalog>\n")


def write_options(w, rng, fp):
    w.w('<Options>\n\t<Encryption type="0"/>\n\t<OnOpen>\n\t\t<MinimumAllowedVersion name="12.0" id="1208"/>\n'
        '\t\t<Account name="Admin"/>\n\t\t<AllowKeychainAccessToSavePassword state="True"/>\n'
        '\t\t<RequireIOSPasscode state="False"/>\n\t\t<ShowSignInFields state="True"/>\n'
        '\t\t<HideAllToolbars state="False"/>\n')
    if fp.layouts and rng.random() < 0.7:
        lay = fp.layouts[0]
        w.w('\t\t<Layout id="%d" name="%s"/>\n' % (lay.id, lay.x))
    w.w("\t</OnOpen>\n")
    if fp.scripts:
        w.w("\t<WindowTriggers>\n")
        for event in ("OnFirstWindowOpen", "OnLastWindowClose", "OnWindowOpen")[:rng.randint(1, 3)]:
            s = rng.choice(fp.scripts)
            w.w('\t\t<%s>\n\t\t\t<Script id="%d" name="%s"/>\n\t\t</%s>\n' % (event, s.id, s.x, event))
        w.w("\t</WindowTriggers>\n")
    ms = fp.menusets[0]
    w.w('\t<DefaultCustomMenuSet>\n\t\t<CustomMenuSet id="%d" name="%s"/>\n\t</DefaultCustomMenuSet>\n'
        % (ms.id, ms.x))
    th = fp.themes[0]
    w.w('\t<DefaultTheme>\n\t\t<Theme id="%d" name="%s"/>\n\t</DefaultTheme>\n</Options>\n'
        % (int(th.id, 16), th.x))
